/*
 * Builds a wheel row from a JSON object, with defaults for absent or mistyped fields, and gives
 * access to the game's one table.
 */
#include "config/WheelEntity.h"

#include "config/TableInstance.h"

namespace bw {

WheelData WheelData::fromJson(const nlohmann::json& r) {
    WheelData d;
    TableJson::readInt(r, "id", d.id);
    TableJson::readString(r, "unlocktype", d.unlocktype);
    TableJson::readFloat(r, "addScore", d.addScore);
    TableJson::readInt(r, "quality", d.quality);
    return d;
}

WheelEntity& WheelEntity::getInstance() { return tableInstance<WheelEntity>(); }

}  // namespace bw
