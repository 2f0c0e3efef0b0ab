/*
 * Loads the car rows, keeps them in table order for lookup by id, and builds a second list of
 * copies ordered by quality. Both lists are rebuilt together in loadRows, so a pointer from
 * getDataById must not be kept across a reload.
 */
#include "config/CarEntity.h"

#include "config/TableInstance.h"
#include "config/TableJson.h"
#include "util/AtlasUtil.h"

namespace bw {

CarData CarData::fromJson(const nlohmann::json& r) {
    CarData d;
    TableJson::readInt(r, "id", d.id);
    TableJson::readString(r, "unlocktype", d.unlocktype);
    TableJson::readString(r, "name", d.name);
    TableJson::readInt(r, "hp", d.hp);
    TableJson::readInt(r, "quality", d.quality);
    return d;
}

CarEntity& CarEntity::getInstance() { return tableInstance<CarEntity>(); }

void CarEntity::init() {
    std::optional<nlohmann::json> rows = TableJson::readTable("car");
    loadRows(rows ? *rows : nlohmann::json::array());
}

void CarEntity::loadRows(const nlohmann::json& rows) {
    dataList = TableJson::rowsOf<CarData>(rows, "CarEntity.init");
    dataSortList.clear();
    // One pass per quality keeps table order among equals: qualities 2, 4, 5, 2 give 4, 2, 2.
    for (int quality = 4; quality >= 1; --quality)
        for (const CarData& d : dataList)
            if (d.quality == quality) dataSortList.push_back(d);
}

const CarData* CarEntity::getDataById(int id) const {
    for (const auto& d : dataList)
        if (d.id == id) return &d;
    return nullptr;
}

std::string CarEntity::carIconAtlasName(int id) {
    if (id <= 12) return "car1";
    if (id <= 24) return "car2";
    if (id <= 36) return "car3";
    return "";
}

std::shared_ptr<const Sprite> CarEntity::getCarIcon(int id) const {
    std::string atlasName = carIconAtlasName(id);
    // Id 13 reads sprite "13" from the car2 atlas; an id above 36 has no atlas name and so gives
    // null.
    AtlasUtil::AtlasPtr atlas = atlasName == "car1"   ? AtlasUtil::getAtlas_car1()
                                : atlasName == "car2" ? AtlasUtil::getAtlas_car2()
                                : atlasName == "car3" ? AtlasUtil::getAtlas_car3()
                                                      : nullptr;
    return atlas ? atlas->getSprite(std::to_string(id)) : nullptr;
}

}  // namespace bw
