// The ladder: levels from experience and the experience each level needs.
#include <algorithm>
#include <cstdint>

#include "config/LevelEntity.h"
#include "pass/PassTicketLayer.h"
#include "profile/LocalDataScript.h"

namespace bw {

int PassTicketLayer::getStoredExp() {
    // A negative count cannot come from play; it reads as none rather than
    // pulling the bar and the level below zero.
    return std::max(0, LocalDataScript::getLocalData<int32_t>("exp", 0));
}

int PassTicketLayer::getCurLevel() { return levelForExp(getStoredExp()); }

int PassTicketLayer::levelForExp(int experience) {
    const LevelEntity& table = LevelEntity::getInstance();
    int walked = 0;
    for (const LevelData& row : table.dataList)
        if (row.exp > experience) {
            walked = row.lv - 1;
            break;
        }
    const int top = table.getMaxLevelExp();
    if (table.dataList.empty()) return 0;
    if (experience == top) return kMaxLevel;
    if (experience > top) return kMaxLevel + (experience - top) / kExpPerLevelOver30;
    return std::max(0, walked);
}

int PassTicketLayer::getNeedExp(int level) {
    const LevelEntity& table = LevelEntity::getInstance();
    if (level < kMaxLevel) {
        if (const LevelData* row = table.getDataByLevel(level + 1)) return row->exp;
        return table.getMaxLevelExp();
    }
    // 64-bit on the way, so absurd levels from absurd stores cannot wrap.
    long long need = static_cast<long long>(table.getMaxLevelExp()) +
                     static_cast<long long>(level - (kMaxLevel - 1)) * kExpPerLevelOver30;
    return static_cast<int>(std::min<long long>(need, INT32_MAX));
}

}  // namespace bw
