/*
 * Turns the engine clock into local date texts and reads such texts back, with some small screen,
 * pointer and string helpers beside them. Both readers go through parseFields(), which checks form
 * and ranges, and then part ways: civilSeconds() counts calendar time for differences in days,
 * while parseDate() gives real local time for differences in seconds.
 */
#include "util/CommonUtil.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Md5.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"

namespace bw {
namespace {

std::tm localNow() {
    std::time_t t = static_cast<std::time_t>(Clock::nowMs() / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::string ymd(const std::tm& tm) {
    return std::to_string(tm.tm_year + 1900) + "/" + std::to_string(tm.tm_mon + 1) + "/" + std::to_string(tm.tm_mday);
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must be 1 to 12, as it indexes the array.
int daysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

struct DateFields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Accepts exactly the two forms this class writes: "Y/M/D" and "Y/M/D HH:MM:SS".
bool parseFields(const std::string& text, DateFields& f) {
    int consumed = 0;
    // %n stores how many characters were read and does not count towards the 3. If they are the
    // whole text, the time stays 00:00:00; otherwise the rest must be a complete time with nothing
    // after it.
    if (std::sscanf(text.c_str(), "%d/%d/%d%n", &f.year, &f.month, &f.day, &consumed) != 3) return false;
    if (static_cast<size_t>(consumed) != text.size()) {
        int more = 0;
        if (std::sscanf(text.c_str() + consumed, " %d:%d:%d%n", &f.hour, &f.minute, &f.second, &more) != 3 ||
            static_cast<size_t>(consumed + more) != text.size())
            return false;
    }
    // The month is tested before daysInMonth() uses it. 2023/2/29 is refused, 2024/2/29 accepted.
    if (f.year < 1 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > daysInMonth(f.year, f.month)) return false;
    return f.hour >= 0 && f.hour < 24 && f.minute >= 0 && f.minute < 60 && f.second >= 0 && f.second < 60;
}

std::tm toTm(const DateFields& f) {
    std::tm tm{};
    tm.tm_year = f.year - 1900;
    tm.tm_mon = f.month - 1;
    tm.tm_mday = f.day;
    tm.tm_hour = f.hour;
    tm.tm_min = f.minute;
    tm.tm_sec = f.second;
    // -1 lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    return tm;
}

// Calendar seconds, as if every day had 86400 s: a daylight-saving change in
// between must not turn a whole number of days into a fraction.
bool civilSeconds(const std::string& text, int64_t& out) {
    DateFields f;
    if (!parseFields(text, f)) return false;
    std::tm tm = toTm(f);
    // timegm takes the fields as UTC, which has no clock changes.
    out = static_cast<int64_t>(timegm(&tm));
    return true;
}

}  // namespace

std::string CommonUtil::getCurYearMonthDay() { return ymd(localNow()); }

std::string CommonUtil::getCurTime() {
    std::tm tm = localNow();
    char hms[16];
    std::snprintf(hms, sizeof hms, " %02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return ymd(tm) + hms;
}

std::string CommonUtil::addDays(int days) {
    std::tm tm = localNow();
    // Noon keeps mktime's normalisation clear of daylight-saving gaps at midnight.
    tm.tm_hour = 12;
    tm.tm_min = tm.tm_sec = 0;
    // The day may leave its month, and mktime carries it over: January 31 plus 1 is day 32, which
    // becomes February 1. Negative counts go back the same way.
    tm.tm_mday += days;
    tm.tm_isdst = -1;
    std::mktime(&tm);
    return ymd(tm);
}

bool CommonUtil::parseDate(const std::string& text, int64_t& epochSeconds) {
    DateFields f;
    if (!parseFields(text, f)) return false;
    std::tm tm = toTm(f);
    std::time_t t = std::mktime(&tm);
    // mktime reports failure as -1. On any failure epochSeconds is left as it was.
    if (t == static_cast<std::time_t>(-1)) return false;
    epochSeconds = static_cast<int64_t>(t);
    return true;
}

// From "2024/3/7" to "2024/3/8 12:00:00" is 1.5; the result is negative if data_new is earlier.
// Unreadable text gives 0, the same as equal dates, and only the log tells them apart.
double CommonUtil::tianshucha(const std::string& data_old, const std::string& data_new) {
    int64_t a = 0, b = 0;
    if (!civilSeconds(data_old, a) || !civilSeconds(data_new, b)) {
        Log::error("CommonUtil.tianshucha: cannot read the dates '" + data_old + "' and '" + data_new + "'");
        return 0;
    }
    return static_cast<double>(b - a) / 86400.0;
}

// Counts time really elapsed, so across a clock change it differs from tianshucha() times 86400.
double CommonUtil::miaoshucha(const std::string& data_old, const std::string& data_new) {
    int64_t a = 0, b = 0;
    if (!parseDate(data_old, a) || !parseDate(data_new, b)) {
        Log::error("CommonUtil.miaoshucha: cannot read the dates '" + data_old + "' and '" + data_new + "'");
        return 0;
    }
    return static_cast<double>(b - a);
}

// 90061 seconds is one day and 3661 seconds, shown as "01:01:01".
std::string CommonUtil::sec_to_hms(int sec) {
    // A countdown that has run out shows zero rather than negative fields.
    int s = std::max(sec, 0) % 86400;
    char out[16];
    std::snprintf(out, sizeof out, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return out;
}

int64_t CommonUtil::getTimeStamp_Millisecond() { return Clock::nowMs(); }

int64_t CommonUtil::getTimeStamp_Second() { return Clock::nowMs() / 1000; }

std::string CommonUtil::GetMD5(const std::string& password) { return md5Hex(password); }

bool CommonUtil::isTablet() {
    Engine* e = Engine::currentOrNull();
    if (!e) return false;
    const ScreenState& s = e->screen();
    int shorter = std::min(s.width, s.height), longer = std::max(s.width, s.height);
    // Also keeps a screen without a size from dividing by zero. 1536x2048 gives 0.75, a tablet;
    // 1080x1920 gives 0.5625, not one.
    if (shorter <= 0) return false;
    return static_cast<double>(shorter) / static_cast<double>(longer) > 0.6;
}

Vec2 CommonUtil::getCurMousePosToUI() { return Canvas::screenToCanvas(Input::mousePosition()); }

bool CommonUtil::mousePosIsInContent(const GameObject* content) {
    if (!content) return false;
    Vec2 p = getCurMousePosToUI();
    Vec2 c = Rect::centerOf(content);
    Vec2 half = Rect::sizeOf(content) * 0.5f;
    // Points exactly on an edge count as inside.
    return p.x >= c.x - half.x && p.x <= c.x + half.x && p.y >= c.y - half.y && p.y <= c.y + half.y;
}

std::vector<std::string> CommonUtil::split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = text.find(sep, from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    // The piece after the last separator is always added, so an empty text gives one empty piece
    // and "a," gives "a" and "".
    parts.push_back(text.substr(from));
    return parts;
}

}  // namespace bw
