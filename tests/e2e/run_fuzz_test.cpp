/*
 * Feeds beat-map text to beatMapRun through play(): first a fixed list of malformed or extreme
 * inputs, then 12 generated maps. No result is compared, so a map passes by returning, and a crash
 * or an escaping exception fails the test. The generator's seed is fixed, which lets the same
 * build produce a failing map again.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "RunFuzzEntry.h"

namespace {

void play(const std::string& text) {
    bw::fuzz::beatMapRun(reinterpret_cast<const uint8_t*>(text.data()), text.size(), 240);
}

TEST(RunFuzz, HostileBeatMapsNeverBreakARun) {
    const char* cases[] = {
        "",
        "not json",
        "{}",
        "[]",
        "[1, 2, 3]",
        R"([{"Time": "soon", "Type": 1}])",
        R"([{"Time": -5000, "Type": 1}, {"Time": 1e30, "Type": 1}])",
        R"([{"Time": 2000, "Type": 1, "Pos_x": 1e308}, {"Time": 2100, "Type": 1, "Pos_x": -1e308}])",
        R"([{"Time": 3000, "Type": 999}, {"Time": 1000, "Type": 1}, {"Time": 500, "Type": 2, "Other": "x"}])",
        R"([{"Time": 1000, "Type": 3, "Other": "Q"}, {"Time": 1200, "Type": 8, "Other": "-1"},
            {"Time": 1400, "Type": 9, "Other": "0"}, {"Time": 1600, "Type": 12, "Other": "purple"},
            {"Time": 1800, "Type": 16, "Other": "7"}, {"Time": 2000, "Type": 20, "Other": "1_2"}])",
        R"([{"Time": 1000, "Type": 4, "Other": "abc"}, {"Time": 1100, "Type": 7, "Other": "_"},
            {"Time": 1200, "Type": 17}, {"Time": 1300, "Type": 19}, {"Time": 1400, "Type": 15, "Other": ""}])",
    };
    for (const char* c : cases) play(c);

    // Random maps of every kind, positions and parameters, in and out of order.
    std::mt19937 rng(1234);
    const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 100, 0, -3};
    const char* others[] = {"", "L", "M", "R", "1", "0", "-2", "350", "end", "1_L_1", "x_y_z", "1e40", "nan"};
    for (int m = 0; m < 12; ++m) {
        std::string text = "[";
        int n = 1 + static_cast<int>(rng() % 60);
        int t = 500;
        for (int i = 0; i < n; ++i) {
            // The step is between -100 and 599, so times mostly climb but a note can fall before
            // the previous one.
            t += static_cast<int>(rng() % 700) - 100;
            if (i) text += ",";
            // The casts to int come before the subtraction because the generator's values are
            // unsigned: a draw of 3 for Pos_x gives -5, where unsigned arithmetic would wrap to a
            // huge number.
            text += R"({"Index":)" + std::to_string(i) + R"(,"Time":)" + std::to_string(t) + R"(,"Type":)" +
                    std::to_string(kinds[rng() % std::size(kinds)]) + R"(,"Pos_x":)" +
                    std::to_string(static_cast<int>(rng() % 17) - 8) + R"(,"Pos_y":)" +
                    std::to_string(static_cast<int>(rng() % 4)) + R"(,"Other":")" + others[rng() % std::size(others)] +
                    "\"}";
        }
        text += "]";
        play(text);
    }
    SUCCEED();
}

}  // namespace
