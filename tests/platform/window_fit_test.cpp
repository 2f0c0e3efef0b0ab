// The desktop window's default size for a display, and the box the game draws
// into when the window is wider than the game's shape.
#include <gtest/gtest.h>

#include "platform/render/WindowFit.h"

using namespace bw;

namespace {

TEST(WindowFit, TheDefaultWindowTakesNineTenthsOfTheUsableHeightAtMost) {
    struct Case {
        WindowSize usable;
        WindowSize want;
    };
    const Case cases[] = {
        {{1366, 768}, {319, 691}},    // a small laptop: 691 = 0.9 x 768, rounded down
        {{1920, 1080}, {449, 972}},   // a common monitor; the old 1560 rows were cut off
        {{3840, 2160}, {720, 1560}},  // room to spare: the reference size, not blown up
        {{1920, 1040}, {432, 936}},   // a task bar takes its share of the height
        {{600, 2000}, {540, 1170}},   // a narrow display limits by its width
    };
    for (const Case& c : cases) {
        WindowSize got = WindowFit::defaultSize(c.usable);
        EXPECT_EQ(got, c.want) << c.usable.width << "x" << c.usable.height << ": got " << got.width << "x"
                               << got.height;
        EXPECT_LE(got.height, c.usable.height * 0.9 + 0.5);
    }
}

TEST(WindowFit, AWindowWiderThanTheGameIsPillarBoxed) {
    struct Case {
        int w, h;
        ContentBox want;
    };
    const Case cases[] = {
        {720, 1560, {0, 0, 720, 1560}},     // the reference shape fills the window
        {1600, 1000, {569, 0, 462, 1000}},  // wider: centred between bars
        {449, 972, {0, 0, 449, 972}},       // the default window is the shape, rounded
        {500, 1560, {0, 0, 500, 1560}},     // narrower: the interface stretches its height as on a tall phone
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowFit::contentBox(c.w, c.h), c.want) << c.w << "x" << c.h;
}

}  // namespace
