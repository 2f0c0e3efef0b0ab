/*
 * Builds paint rows from JSON and finds a car's free paint by scanning the loaded rows in table
 * order.
 */
#include "config/PaintEntity.h"

#include "config/TableInstance.h"
#include "config/UnlockString.h"

namespace bw {

PaintData PaintData::fromJson(const nlohmann::json& r) {
    PaintData d;
    TableJson::readInt(r, "id", d.id);
    TableJson::readInt(r, "carId", d.carId);
    TableJson::readString(r, "unlocktype", d.unlocktype);
    TableJson::readFloat(r, "r", d.r);
    TableJson::readFloat(r, "g", d.g);
    TableJson::readFloat(r, "b", d.b);
    return d;
}

PaintEntity& PaintEntity::getInstance() { return tableInstance<PaintEntity>(); }

// A car may have several free rows; table order decides. The pointer aims into dataList, so it
// must not be kept across a reload.
const PaintData* PaintEntity::getFreePaintOfCar(int carId) const {
    for (const PaintData& d : dataList)
        if (d.carId == carId && UnlockString::isFree(d.unlocktype)) return &d;
    return nullptr;
}

}  // namespace bw
