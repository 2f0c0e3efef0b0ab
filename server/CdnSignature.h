// The signature of a beat-map address: MD5 over key + stamp + path as 32
// lower-case hex digits, compared in constant time.
#pragma once
#include <string>
#include <string_view>

namespace bw::cdn {

// MD5 of `bytes` as 32 lower-case hexadecimal digits; "" when the digest is unavailable.
std::string md5Hex(std::string_view bytes);
// The signature the game sends for `path` ("/velkamore/car/NAME") with `stamp`.
std::string signatureOf(const std::string& key, const std::string& stamp, const std::string& path);
// Equal contents, in time that depends only on the lengths.
bool constantTimeEquals(std::string_view a, std::string_view b);
// Exactly 12 decimal digits.
bool isStamp(std::string_view s);
// A stamp (yyyyMMddHHmm) that names a minute of the calendar: month 1 to 12, a day the month
// has (29 February in leap years only), hour 0 to 23, minute 0 to 59.
bool isCalendarStamp(std::string_view s);
// Exactly 32 lower-case hexadecimal digits.
bool isDigestHex(std::string_view s);

}  // namespace bw::cdn
