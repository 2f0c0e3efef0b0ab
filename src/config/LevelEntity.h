// The battle-pass ladder "datas/level": experience needed per level and its two rewards.
#pragma once
#include <nlohmann/json.hpp>

#include "config/KeyedTable.h"

namespace bw {

struct LevelData {
    int lv = 0;
    int exp = 0;      // total experience needed for this level
    int reward1 = 0;  // Index of the free reward in the item table
    int reward2 = 0;  // Index of the premium reward

    static LevelData fromJson(const nlohmann::json& row);
};

class LevelEntity : public KeyedTable<LevelData, &LevelData::lv> {
public:
    static LevelEntity& getInstance();
    void init() { loadTable("level", "LevelEntity.init"); }
    void loadRows(const nlohmann::json& rows) { KeyedTable::loadRows(rows, "LevelEntity.init"); }
    const LevelData* getDataByLevel(int level) const { return find(level); }
    // The last row's exp; 0 for an empty ladder.
    int getMaxLevelExp() const { return dataList.empty() ? 0 : dataList.back().exp; }
};

}  // namespace bw
