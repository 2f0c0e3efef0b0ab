// The car table "datas/car", with the garage's order by rarity.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/Atlas.h"

namespace bw {

struct CarData {
    int id = 0;
    std::string unlocktype;
    std::string name;
    int hp = 0;       // hit points at the start of a run
    int quality = 0;  // rarity 1..4

    static CarData fromJson(const nlohmann::json& row);
};

class CarEntity {
public:
    static CarEntity& getInstance();

    // Reads the table and builds dataSortList.
    void init();
    // Replaces the rows (and the sorted list) with those of `rows`.
    void loadRows(const nlohmann::json& rows);
    const CarData* getDataById(int id) const;
    // The car's icon: sprite named by its decimal id in the atlas of carIconAtlasName; null when none.
    std::shared_ptr<const Sprite> getCarIcon(int id) const;
    // "car1" for ids up to 12, "car2" for 13..24, "car3" for 25..36, "" above.
    static std::string carIconAtlasName(int id);

    std::vector<CarData> dataList;
    // Quality 4 first, then 3, 2, 1, each in table order; other qualities left out.
    std::vector<CarData> dataSortList;
};

}  // namespace bw
