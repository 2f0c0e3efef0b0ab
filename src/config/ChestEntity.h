// The chest odds "datas/chestdata": per chest 1..4, rows whose shares of 1 say
// how likely each reward code is.
#pragma once
#include <array>
#include <vector>

#include <nlohmann/json.hpp>

namespace bw {

struct ChestData {
    int chest = 0;   // 1..4
    int itemid = 0;  // reward code handed to the battle pass
    float probability = 0;

    static ChestData fromJson(const nlohmann::json& row);
};

class ChestEntity {
public:
    static ChestEntity& getInstance();

    void init();
    // Replaces the rows and regroups them by chest, in table order.
    void loadRows(const nlohmann::json& rows);
    // Draws a reward code of `chest`; a number outside 1..4 draws from the chest
    // of the previous draw (none before the first). 0 when the draw falls past the last share.
    int getRandomItem(int chest);
    // The code a draw of r (1..1000) gives from `group`: the first row at which
    // r / 1000 is within the running sum of shares; 0 past the last one.
    static int pickItem(const std::vector<ChestData>& group, int r);

    std::vector<ChestData> dataList;

private:
    std::array<std::vector<ChestData>, 4> groups_;
    const std::vector<ChestData>* current_ = nullptr;
};

}  // namespace bw
