// The sticker table "datas/sticker".
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "config/KeyedTable.h"

namespace bw {

struct StickerData {
    int id = 0;
    std::string unlocktype;
    float addGold = 0;  // fraction of a run's coins paid as a bonus
    int quality = 0;

    static StickerData fromJson(const nlohmann::json& row);
};

class StickerEntity : public KeyedTable<StickerData, &StickerData::id> {
public:
    static StickerEntity& getInstance();
    // Reads "datas/sticker".
    void init() { loadTable("sticker", "StickerEntity.init"); }
    void loadRows(const nlohmann::json& rows) { KeyedTable::loadRows(rows, "StickerEntity.init"); }
    const StickerData* getDataById(int id) const { return find(id); }
};

}  // namespace bw
