/*
 * Builds a sticker row from a JSON object, with defaults for absent or mistyped fields, and gives
 * access to the game's one table.
 */
#include "config/StickerEntity.h"

#include "config/TableInstance.h"

namespace bw {

StickerData StickerData::fromJson(const nlohmann::json& r) {
    StickerData d;
    TableJson::readInt(r, "id", d.id);
    TableJson::readString(r, "unlocktype", d.unlocktype);
    TableJson::readFloat(r, "addGold", d.addGold);
    TableJson::readInt(r, "quality", d.quality);
    return d;
}

StickerEntity& StickerEntity::getInstance() { return tableInstance<StickerEntity>(); }

}  // namespace bw
