// The paint table "datas/paint": body colours, each belonging to one car.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "config/KeyedTable.h"

namespace bw {

struct PaintData {
    int id = 0;
    int carId = 0;  // the car this paint belongs to
    std::string unlocktype;
    float r = 0, g = 0, b = 0;  // body colour, 0..255

    static PaintData fromJson(const nlohmann::json& row);
};

class PaintEntity : public KeyedTable<PaintData, &PaintData::id> {
public:
    static PaintEntity& getInstance();
    // Reads "datas/paint".
    void init() { loadTable("paint", "PaintEntity.init"); }
    void loadRows(const nlohmann::json& rows) { KeyedTable::loadRows(rows, "PaintEntity.init"); }
    const PaintData* getDataById(int id) const { return find(id); }
    // The car's free paint: its first row that is owned from the start, or null.
    const PaintData* getFreePaintOfCar(int carId) const;
};

}  // namespace bw
