/*
 * Turns a JSON row into a ladder level and provides the table instance; loading and lookup come
 * from KeyedTable.
 */
#include "config/LevelEntity.h"

#include "config/TableInstance.h"

namespace bw {

LevelData LevelData::fromJson(const nlohmann::json& r) {
    LevelData d;
    TableJson::readInt(r, "lv", d.lv);
    TableJson::readInt(r, "exp", d.exp);
    TableJson::readInt(r, "reward1", d.reward1);
    TableJson::readInt(r, "reward2", d.reward2);
    return d;
}

LevelEntity& LevelEntity::getInstance() { return tableInstance<LevelEntity>(); }

}  // namespace bw
