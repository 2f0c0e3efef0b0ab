// The wheel table "datas/wheel".
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "config/KeyedTable.h"

namespace bw {

struct WheelData {
    int id = 0;
    std::string unlocktype;
    float addScore = 0;  // fraction of a run's score added as a bonus
    int quality = 0;

    static WheelData fromJson(const nlohmann::json& row);
};

class WheelEntity : public KeyedTable<WheelData, &WheelData::id> {
public:
    static WheelEntity& getInstance();
    // Reads "datas/wheel".
    void init() { loadTable("wheel", "WheelEntity.init"); }
    void loadRows(const nlohmann::json& rows) { KeyedTable::loadRows(rows, "WheelEntity.init"); }
    const WheelData* getDataById(int id) const { return find(id); }
};

}  // namespace bw
