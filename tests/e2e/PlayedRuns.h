// What end-to-end tests read back from a played run: the result lines the game
// appends, a beat map's block rows as the level forms them, and a data folder
// seeded as a returning player's.
#pragma once
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunBeatway.h"
#include "platform/store/KeyValueStore.h"

namespace bw::test {

struct Row {
    int size = 0;
    int atCentre = 0;  // members on the road's centre line
};

// The block rows of a beat-map file, formed as the level forms them: Standard and
// Move elements in file order, a new row whenever the time changes.
inline std::vector<Row> rowsOfMap(const std::string& mapFile) {
    std::ifstream in(mapFile);
    auto map = nlohmann::json::parse(in);
    std::vector<Row> rows;
    double rowTime = -1;
    for (auto& e : map) {
        int type = e.value("Type", 0);
        if (type != 1 && type != 2) continue;
        double t = e.value("Time", 0.0);
        if (rows.empty() || t != rowTime) rows.push_back({}), rowTime = t;
        rows.back().size++;
        if (std::fabs(e.value("Pos_x", 0.0)) < 0.5) rows.back().atCentre++;
    }
    return rows;
}

// The rows of a shipped beat map ("song_1004").
inline std::vector<Row> rowsOf(const std::string& note) {
    return rowsOfMap(std::string(BW_SOURCE_DIR) + "/assets/datas/" + note + ".json");
}

// One JSON object per non-empty line (result and analytics files).
inline std::vector<nlohmann::json> jsonLines(const std::string& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

inline nlohmann::json lastResult(const std::string& file) {
    auto lines = jsonLines(file);
    return lines.empty() ? nlohmann::json() : lines.back();
}

// Rows judged in a run, over every grade.
inline int judgedRows(const nlohmann::json& result) {
    int judged = 0;
    for (auto& g : result["grades"]) judged += g.get<int>();
    return judged;
}

// A player past the guided runs, so the song asked for on the command line is the one played.
inline void seedReturningPlayer(const std::string& dataDir) {
    KeyValueStore store(dataDir + "/store.db");
    store.setInt("isChoiceFirstCar", 1);
    store.setInt("playCount", 5);
}

}  // namespace bw::test
