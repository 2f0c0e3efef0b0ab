// Whether a battle-pass reward has been claimed: "isGetLevelFreeReward" + level
// and "isGetLevelVipReward" + level. The pass panel (its claim buttons and
// claims) and the home screen's red dot read a flag through here alone, so they
// always agree. Absent or 0 is unclaimed and 1 is claimed; anything else (another
// number, a float or a text under the key) counts as claimed, with a log line:
// a damaged flag never pays a reward twice, and never keeps a red dot on for a
// reward the panel will not offer.
#pragma once
#include <string>

namespace bw {

class PassRewardFlags {
public:
    static inline const std::string kFreePrefix = "isGetLevelFreeReward";
    static inline const std::string kVipPrefix = "isGetLevelVipReward";

    // The store key of level `lv`'s free (or premium) reward flag.
    static std::string keyOf(int lv, bool vip);
    // Whether `key` is such a flag: one of the prefixes followed by a level in decimal.
    static bool isFlagKey(const std::string& key);
    // The flag under `key`, by the rule above.
    static bool isClaimed(const std::string& key);
    static bool isClaimed(int lv, bool vip) { return isClaimed(keyOf(lv, vip)); }
};

}  // namespace bw
