// Dates and durations in the texts the game stores and shows, time stamps,
// MD5, the tablet test and pointer hit tests. Dates are local time, from the
// engine's clock (so headless runs are deterministic).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace bw {

class GameObject;

class CommonUtil {
public:
    // Today as "Y/M/D" without leading zeros, e.g. "2024/3/7".
    static std::string getCurYearMonthDay();
    // The current local date and time, "Y/M/D HH:MM:SS".
    static std::string getCurTime();
    // The local date `days` days from today, "Y/M/D".
    static std::string addDays(int days);
    // data_new - data_old in days / seconds (fractional); texts as made by the operations above.
    static double tianshucha(const std::string& data_old, const std::string& data_new);
    static double miaoshucha(const std::string& data_old, const std::string& data_new);
    // HH:MM:SS of `sec`, days dropped.
    static std::string sec_to_hms(int sec);
    static int64_t getTimeStamp_Millisecond();
    static int64_t getTimeStamp_Second();
    // MD5 of the UTF-8 bytes as 32 lower-case hex digits.
    static std::string GetMD5(const std::string& password);
    // Shorter screen side / longer side > 0.6.
    static bool isTablet();
    // Pointer position in main-canvas coordinates.
    static Vec2 getCurMousePosToUI();
    // Whether the pointer lies within the element's rectangle (false for null).
    static bool mousePosIsInContent(const GameObject* content);
    // Parses a "Y/M/D" or "Y/M/D HH:MM:SS" text into local epoch seconds; false when malformed.
    static bool parseDate(const std::string& text, int64_t& epochSeconds);
    // The pieces of `text` between `sep`s, empty ones kept ("a,,b" -> a, "", b).
    static std::vector<std::string> split(const std::string& text, char sep);
};

}  // namespace bw
