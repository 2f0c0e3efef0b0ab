/*
 * Reads one numbered field of an "&"-joined string by stepping over the separators before it.
 */
#include "config/UnlockString.h"

#include <charconv>

namespace bw {

int UnlockString::field(const std::string& unlocktype, int pos) {
    if (pos < 1) return 0;
    size_t start = 0;
    // For "0&300&0&1" and pos 2, start moves to 2 and end is 5, giving 300.
    for (int i = 1; i < pos; ++i) {
        size_t amp = unlocktype.find('&', start);
        if (amp == std::string::npos) return 0;
        start = amp + 1;
    }
    size_t end = unlocktype.find('&', start);
    if (end == std::string::npos) end = unlocktype.size();
    const char* first = unlocktype.data() + start;
    const char* last = unlocktype.data() + end;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Trailing characters void the field: "30x" gives 0, not 30.
    return ec == std::errc() && ptr == last ? value : 0;
}

}  // namespace bw
