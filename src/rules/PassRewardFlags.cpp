/*
 * Builds and recognises the keys of the claim flags and turns what is stored under them into a yes
 * or no. isClaimed looks at the kind of the value before the value itself, so damaged data ends as
 * claimed.
 */
#include "rules/PassRewardFlags.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/core/Log.h"
#include "profile/LocalDataScript.h"

namespace bw {

namespace {

bool isLevelAfter(const std::string& key, const std::string& prefix) {
    // Refuses a bare prefix, for which all_of over an empty range would answer true.
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(key.begin() + static_cast<long>(prefix.size()), key.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::string PassRewardFlags::keyOf(int lv, bool vip) { return (vip ? kVipPrefix : kFreePrefix) + std::to_string(lv); }

bool PassRewardFlags::isFlagKey(const std::string& key) {
    return isLevelAfter(key, kFreePrefix) || isLevelAfter(key, kVipPrefix);
}

bool PassRewardFlags::isClaimed(const std::string& key) {
    // An absent key must be told apart from one holding another type: the first is unclaimed, the
    // second claimed.
    std::optional<KeyValueStore::Kind> kind = LocalDataScript::kindOf(key);
    if (!kind) return false;
    if (*kind == KeyValueStore::Kind::Int) {
        int32_t v = LocalDataScript::getLocalData<int32_t>(key, 0);
        if (v == 0 || v == 1) return v == 1;
        Log::warn("PassTicketLayer: stored " + key + "=" + std::to_string(v) + " is no flag; read as claimed");
        return true;
    }
    Log::warn("PassTicketLayer: stored " + key + " is not a number; read as claimed");
    return true;
}

}  // namespace bw
