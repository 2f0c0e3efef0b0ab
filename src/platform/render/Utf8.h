// UTF-8 to code points and back. Malformed bytes decode as U+FFFD, so text
// from outside can never make a renderer read past a string.
#pragma once
#include <string>

namespace bw {

class Utf8 {
public:
    // The code points of `s`; each malformed sequence becomes one U+FFFD.
    static std::u32string decode(const std::string& s);
    // Appends the encoding of one code point (invalid ones as U+FFFD).
    static void append(std::string& out, char32_t cp);
};

}  // namespace bw
