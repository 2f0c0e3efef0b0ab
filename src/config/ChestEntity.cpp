/*
 * Groups the chest rows by chest number and draws a reward code by walking the running sum of
 * shares. loadRows must fill the groups before a draw can give a code.
 */
#include "config/ChestEntity.h"

#include "config/TableInstance.h"
#include "config/TableJson.h"
#include "util/RandomUtil.h"

namespace bw {
namespace {

// Shares are floats: 0.9 + 0.1 sums a hair under 1, which must not turn the
// top draw of a full chest into nothing.
constexpr double kShareTolerance = 1e-6;

}  // namespace

ChestData ChestData::fromJson(const nlohmann::json& r) {
    ChestData d;
    TableJson::readInt(r, "chest", d.chest);
    TableJson::readInt(r, "itemid", d.itemid);
    TableJson::readFloat(r, "probability", d.probability);
    return d;
}

ChestEntity& ChestEntity::getInstance() { return tableInstance<ChestEntity>(); }

void ChestEntity::init() {
    std::optional<nlohmann::json> rows = TableJson::readTable("chestdata");
    loadRows(rows ? *rows : nlohmann::json::array());
}

void ChestEntity::loadRows(const nlohmann::json& rows) {
    dataList = TableJson::rowsOf<ChestData>(rows, "ChestEntity.init");
    for (auto& g : groups_) g.clear();
    for (const ChestData& d : dataList)
        if (d.chest >= 1 && d.chest <= 4) groups_[static_cast<size_t>(d.chest - 1)].push_back(d);
    // Forgets the last chest drawn, so after a reload an out-of-range number gives 0 until a valid
    // chest is drawn.
    current_ = nullptr;
}

// With shares 0.9 and 0.1, r = 900 gives the first row and 901 the second. With shares 0.2 and
// 0.3, r = 501 gives 0.
int ChestEntity::pickItem(const std::vector<ChestData>& group, int r) {
    double target = r / 1000.0;
    double sum = 0;
    for (const ChestData& d : group) {
        sum += d.probability;
        if (target <= sum + kShareTolerance) return d.itemid;
    }
    return 0;
}

int ChestEntity::getRandomItem(int chest) {
    if (chest >= 1 && chest <= 4) current_ = &groups_[static_cast<size_t>(chest - 1)];
    int r = RandomUtil::getRandom(1, 1000, 0);
    return current_ ? pickItem(*current_, r) : 0;
}

}  // namespace bw
