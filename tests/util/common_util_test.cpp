/*
 * Checks the date texts, clock stamps, date differences, MD5 digests and tablet test of
 * CommonUtil. Tests that depend on the current time start a game at a chosen moment and step
 * frames, 60 of them making one simulated second, so results do not hang on the real clock. Local
 * moments are built with localMs and handed to the game through at. The difference tests pass date
 * texts directly instead, and the screen test varies only the game's size.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "platform/core/Log.h"
#include "support/TestGame.h"
#include "util/CommonUtil.h"

using namespace bw;

namespace {

// Epoch milliseconds of a local date and time, so the tests hold in any time zone.
int64_t localMs(int y, int mo, int d, int h, int mi, int s) {
    // The tm struct counts years from 1900 and months from 0. A tm_isdst of -1 makes mktime work
    // out whether daylight saving applies on that date, and widening to 64 bits before the
    // multiplication keeps the milliseconds from overflowing.
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm)) * 1000;
}

test::TestGameOptions at(int64_t ms) {
    test::TestGameOptions o;
    o.startTimeMs = ms;
    return o;
}

}  // namespace

TEST(CommonUtilDates, TodayAndOffsetsHaveNoLeadingZeros) {
    test::TestGame g(at(localMs(2024, 3, 7, 12, 0, 5)));
    EXPECT_EQ(CommonUtil::getCurYearMonthDay(), "2024/3/7");
    EXPECT_EQ(CommonUtil::getCurTime(), "2024/3/7 12:00:05");
    EXPECT_EQ(CommonUtil::addDays(0), "2024/3/7");
    EXPECT_EQ(CommonUtil::addDays(1), "2024/3/8");
    EXPECT_EQ(CommonUtil::addDays(-7), "2024/2/29");  // leap year
    EXPECT_EQ(CommonUtil::addDays(25), "2024/4/1");
    // 7 March 2024 is day 67 of a 366 day year, so 300 days later is day 367, the first of 2025.
    EXPECT_EQ(CommonUtil::addDays(300), "2025/1/1");
}

TEST(CommonUtilDates, DayTextChangesAtLocalMidnight) {
    test::TestGame g(at(localMs(2024, 3, 7, 23, 59, 59)));
    EXPECT_EQ(CommonUtil::getCurYearMonthDay(), "2024/3/7");
    g.frames(60);  // one second of simulated time
    EXPECT_EQ(CommonUtil::getCurYearMonthDay(), "2024/3/8");
    EXPECT_EQ(CommonUtil::getCurTime(), "2024/3/8 00:00:00");
}

TEST(CommonUtilDates, TimeStampsFollowTheEngineClock) {
    const int64_t start = 1709798400000;  // 2024-03-07 08:00 UTC
    test::TestGame g(at(start));
    EXPECT_EQ(CommonUtil::getTimeStamp_Millisecond(), start);
    EXPECT_EQ(CommonUtil::getTimeStamp_Second(), start / 1000);
    // 90 frames are 1500 ms. The start is a whole second, so the stamp in seconds goes up by 1:
    // the half second is cut off, not rounded up.
    g.frames(90);
    EXPECT_EQ(CommonUtil::getTimeStamp_Millisecond(), start + 1500);
    EXPECT_EQ(CommonUtil::getTimeStamp_Second(), start / 1000 + 1);
}

TEST(CommonUtilDates, DifferencesInDaysAndSeconds) {
    test::TestGame g;
    struct Case {
        const char *from, *to;
        double days, seconds;
    };
    // Differences are second argument minus first, so swapping the dates flips the sign. A date
    // without a time counts as midnight, which makes 23:59:30 to the next day 30 seconds. The last
    // case is 366 days because it spans 29 February 2024.
    const Case cases[] = {
        {"2024/3/7", "2024/3/8", 1, 86400},
        {"2024/2/28", "2024/3/1", 2, 2 * 86400},
        {"2023/2/28", "2023/3/1", 1, 86400},
        {"2024/3/8", "2024/3/7", -1, -86400},
        {"2024/3/7 12:00:00", "2024/3/8 00:00:00", 0.5, 43200},
        {"2024/3/7 23:59:30", "2024/3/8", 30.0 / 86400, 30},
        {"2023/12/31", "2024/12/31", 366, 366 * 86400.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_DOUBLE_EQ(CommonUtil::tianshucha(c.from, c.to), c.days);
        EXPECT_DOUBLE_EQ(CommonUtil::miaoshucha(c.from, c.to), c.seconds);
    }
}

TEST(CommonUtilDates, DaysBetweenTextsItMadeAreWhole) {
    // Across a whole year, so any daylight-saving change of the local zone lies in between.
    test::TestGame g(at(localMs(2024, 1, 15, 9, 30, 0)));
    std::string today = CommonUtil::getCurYearMonthDay();
    // Where the zone changes its clocks, one local day in this span lasts 23 or 25 hours. The
    // result must still be a whole number of days, so it cannot simply be elapsed time divided by
    // 86400.
    for (int d : {1, 45, 100, 200, 365})
        EXPECT_DOUBLE_EQ(CommonUtil::tianshucha(today, CommonUtil::addDays(d)), d) << d;
    // addDays gives a date with no time, so midnight is appended to make a full date and time
    // text.
    std::string tomorrowMidnight = CommonUtil::addDays(1) + " 00:00:00";
    EXPECT_GT(CommonUtil::miaoshucha(CommonUtil::getCurTime(), tomorrowMidnight), 0);
}

TEST(CommonUtilDates, MalformedDatesAreLoggedAndCountAsNoDifference) {
    test::TestGame g;
    for (const char* bad : {"", "2024-03-07", "2024/2/30", "2024/13/1", "2024/3/7 25:00:00", "2024/3/7x", "today"}) {
        // A fresh capture for each text, so a message logged for an earlier one cannot satisfy the
        // checks below. The bad text is tried as the first argument of one function and the second
        // of the other.
        LogCapture log;
        EXPECT_EQ(CommonUtil::tianshucha(bad, "2024/3/7"), 0) << bad;
        EXPECT_EQ(CommonUtil::miaoshucha("2024/3/7", bad), 0) << bad;
        EXPECT_TRUE(log.contains("CommonUtil.tianshucha")) << bad;
        EXPECT_TRUE(log.contains("CommonUtil.miaoshucha")) << bad;
        int64_t ignored = 0;
        EXPECT_FALSE(CommonUtil::parseDate(bad, ignored)) << bad;
    }
    int64_t s = 0;
    ASSERT_TRUE(CommonUtil::parseDate("2024/3/7 12:00:05", s));
    // Matching localMs shows that parseDate reads its text as local time and returns seconds since
    // the epoch.
    EXPECT_EQ(s * 1000, localMs(2024, 3, 7, 12, 0, 5));
}

TEST(CommonUtilDates, SecondsAsHoursMinutesSeconds) {
    // Hours wrap at a full day, so 90000 seconds read 01:00:00 and days are lost, while a negative
    // count reads as zero.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},    {60, "00:01:00"},           {3599, "00:59:59"}, {3600, "01:00:00"},
        {86399, "23:59:59"}, {86400, "00:00:00"}, {86400 + 3600, "01:00:00"}, {-5, "00:00:00"},
    };
    for (auto& [sec, want] : cases) EXPECT_EQ(CommonUtil::sec_to_hms(sec), want) << sec;
}

TEST(CommonUtilMd5, KnownDigestsOfUtf8Bytes) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"中文", "a7bac2239fcdcb3a067903d8077c4a07"},
        {"Привет, мир", "464899b4b50fc966ad2753ca039e7378"},
    };
    for (auto& [text, digest] : cases) EXPECT_EQ(CommonUtil::GetMD5(text), digest) << text;
    // The length is given because a string built from the bare literal would end at the zero byte.
    // Differing from the digest of "a" proves that the bytes after the zero are hashed too.
    EXPECT_EQ(CommonUtil::GetMD5(std::string("a\0b", 3)), CommonUtil::GetMD5(std::string("a\0b", 3)));
    EXPECT_NE(CommonUtil::GetMD5(std::string("a\0b", 3)), CommonUtil::GetMD5("a"));
}

TEST(CommonUtilScreen, TabletIsShorterOverLongerSideAboveSixTenths) {
    struct Case {
        int w, h;
        bool tablet;
    };
    // The limit itself is not a tablet: 1200 / 2000 is exactly 0.6 and fails, while 1201 / 2000 =
    // 0.6005 passes. Swapping width and height must not change the answer.
    const Case cases[] = {
        {1080, 1920, false}, {1536, 2048, true},  {2048, 1536, true},
        {1920, 1080, false}, {1200, 2000, false}, {1201, 2000, true},
    };
    for (const auto& c : cases) {
        test::TestGameOptions o;
        o.width = c.w;
        o.height = c.h;
        test::TestGame g(o);
        EXPECT_EQ(CommonUtil::isTablet(), c.tablet) << c.w << "x" << c.h;
    }
}
