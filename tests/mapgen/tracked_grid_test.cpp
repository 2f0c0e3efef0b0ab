#include <gtest/gtest.h>

#include "mapgen/TrackedGrid.h"

namespace bw::mapgen {
namespace {

TEST(TrackedGrid, DividesEachTrackedBeatIntoFourSixteenths) {
    // Beats that slow down: 500 ms, then 600 ms, then 700 ms apart.
    TrackedGrid grid({1000, 1500, 2100, 2800});
    struct Case {
        int64_t step;
        double ms;
    };
    for (Case c : {Case{0, 1000}, Case{2, 1250}, Case{4, 1500}, Case{5, 1650}, Case{8, 2100}, Case{12, 2800},
                   Case{14, 3150},    // after the last beat: at the last beat's length
                   Case{-2, 750}}) {  // before the first: at the first beat's length
        EXPECT_DOUBLE_EQ(grid.stepTimeMs(c.step), c.ms) << "step " << c.step;
        EXPECT_EQ(grid.nearestStep(c.ms), c.step) << c.ms << " ms";
    }
    EXPECT_DOUBLE_EQ(grid.beatMs(), 600);
}

TEST(TrackedGrid, TimesAreWholeSixteenthsOfAMillisecond) {
    TrackedGrid grid({0, 333.3, 666.7, 1000.1});
    for (int64_t step = 0; step < 16; ++step) {
        double units = grid.stepTimeMs(step) * 16;
        EXPECT_EQ(units, static_cast<double>(static_cast<int64_t>(units))) << "step " << step;
    }
}

}  // namespace
}  // namespace bw::mapgen
