// An item's unlock string: four integers joined by "&", read by position
// (Consts::UnlockType): owned from the start, coin price, battle-pass mark,
// unlock by a rewarded advert.
#pragma once
#include <string>

namespace bw {

class UnlockString {
public:
    // Field `pos` (1-based) as an integer; 0 when the string has fewer fields or it is no integer.
    static int field(const std::string& unlocktype, int pos);
    // Owned from the start: the first character is "1".
    static bool isFree(const std::string& unlocktype) { return !unlocktype.empty() && unlocktype[0] == '1'; }
};

}  // namespace bw
