// The paint table "datas/paint": body colours, each belonging to one car.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "config/KeyedTable.h"
#include "platform/core/Math.h"

namespace bw {

struct PaintData {
    int id = 0;
    int carId = 0;  // the car this paint belongs to
    std::string unlocktype;
    float r = 0, g = 0, b = 0;  // body colour, 0..255
    // The body colour as it is drawn: opaque, channels 0..1.
    Color color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

    static PaintData fromJson(const nlohmann::json& row);
};

class PaintEntity : public KeyedTable<PaintData, &PaintData::id> {
public:
    static PaintEntity& getInstance();
    // Reads "datas/paint".
    void init() { loadTable("paint", "PaintEntity.init"); }
    void loadRows(const nlohmann::json& rows) { KeyedTable::loadRows(rows, "PaintEntity.init"); }
    const PaintData* getDataById(int id) const { return find(id); }
    // The colour of paint `id`; false (and `out` untouched) when the table has no such paint.
    bool colorOf(int id, Color& out) const {
        const PaintData* paint = find(id);
        if (paint) out = paint->color();
        return paint != nullptr;
    }
    // The car's free paint: its first row that is owned from the start, or null.
    const PaintData* getFreePaintOfCar(int carId) const;
};

}  // namespace bw
