// The reward items "datas/list_item", addressed by Index from the ladder and pop-ups.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "config/KeyedTable.h"

namespace bw {

struct ListItemData {
    int Index = 0;
    int type = 0;         // a Consts::MaterialItems value
    int itemid = 0;       // the item's id; the chest number for a chest
    std::string descrip;  // for coins, their number in decimal

    static ListItemData fromJson(const nlohmann::json& row);
};

class ListItemEntity : public KeyedTable<ListItemData, &ListItemData::Index> {
public:
    static ListItemEntity& getInstance();
    void init() { loadTable("list_item", "ListItemEntity.init"); }
    void loadRows(const nlohmann::json& rows) { KeyedTable::loadRows(rows, "ListItemEntity.init"); }
    const ListItemData* getDataByIndex(int index) const { return find(index); }
};

}  // namespace bw
