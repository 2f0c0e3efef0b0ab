/*
 * Builds a reward row from a JSON object, leaving defaults where a field is absent or mistyped,
 * and gives access to the game's one table.
 */
#include "config/ListItemEntity.h"

#include "config/TableInstance.h"

namespace bw {

ListItemData ListItemData::fromJson(const nlohmann::json& r) {
    ListItemData d;
    TableJson::readInt(r, "Index", d.Index);
    TableJson::readInt(r, "type", d.type);
    TableJson::readInt(r, "itemid", d.itemid);
    TableJson::readString(r, "descrip", d.descrip);
    return d;
}

ListItemEntity& ListItemEntity::getInstance() { return tableInstance<ListItemEntity>(); }

}  // namespace bw
