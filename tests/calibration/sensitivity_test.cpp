// The sensitivity screen: one decimal stored, the analytics property, and the
// crosshair try-out with its frame-rate and screen-width scaling.
#include <gtest/gtest.h>

#include <string>

#include "CalibrationFixture.h"
#include "calibration/SensitityLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"

using namespace bw;
using bw::test::CalibrationScreen;

namespace {

SensitityLayer* openSensitivity(CalibrationScreen& s, float stored) {
    GameData::changeSetData<float>(SetData::sensitivity, stored);
    return s.open<SensitityLayer>(LayerManager::Layer::SensitityLayer);
}

// The crosshair's x within its parent, which the drag tests compare from frame to frame.
float crossX(const SensitityLayer* l) { return l->zhunxing->transform().localPosition().x; }

TEST(Sensitivity, ShowsTheStoredValueAndStoresTheSlidersWithOneDecimal) {
    struct Case {
        float slider;
        float stored;
        const char* shown;
    };
    // One value rounds up and one down. 1.25 is exact in binary, so it is a true tie and has to go
    // up to 1.3. 2.0 must keep its ".0" in the text and in the analytics property.
    const Case cases[] = {{1.26f, 1.3f, "1.3"}, {0.94f, 0.9f, "0.9"}, {1.25f, 1.3f, "1.3"}, {2.0f, 2.0f, "2.0"}};
    CalibrationScreen s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Each case starts again from 0.7, so the value the previous case stored cannot satisfy
        // the checks on opening.
        SensitityLayer* l = openSensitivity(s, 0.7f);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->sensitityValue, 0.7f);
        EXPECT_EQ(l->slider_sensitity->value(), 0.7f);
        EXPECT_EQ(l->text_slider_value->text(), "0.7");
        l->slider_sensitity->setValue(c.slider);
        EXPECT_EQ(l->sensitityValue, c.slider) << "the try-out follows the slider unrounded";
        EXPECT_EQ(l->text_slider_value->text(), c.shown);
        s.tapOn(l->btn_close->gameObject());
        EXPECT_EQ(SensitityLayer::s_instance(), nullptr);
        // The rounded value comes out of arithmetic, so it is compared with float tolerance,
        // unlike the 0.7 above, which must come back unchanged.
        EXPECT_FLOAT_EQ(GameData::getSetData<float>(SetData::sensitivity), c.stored);
        EXPECT_FLOAT_EQ(LocalDataScript::getLocalData<float>("sensitivity", 0.0f), c.stored);
        EXPECT_TRUE(s.fx().wasSent(std::string("user:sensitivity=") + c.shown));
    }
}

TEST(Sensitivity, ADragMovesTheCrosshairOnlyWhileThePointerIsInsideTheArea) {
    CalibrationScreen s;
    SensitityLayer* l = openSensitivity(s, 0.5f);
    ASSERT_NE(l, nullptr);
    Vec2 c = bw::test::centreOf(l->touchContent.get());
    // Centre and half size are in canvas units, as is the whole path below.
    Vec2 half = Rect::sizeOf(l->touchContent.get()) * 0.5f;
    // From left of the area, across its left edge, then out through its bottom and back.
    std::vector<Vec2> path;
    // Every step moves 4 to the right, even on the way down and up. A step is therefore worth
    // either 0.5 * 4 = 2 or nothing, and the vertical legs still show whether the drag counts.
    for (float x = c.x - half.x - 40; x <= c.x - half.x + 60; x += 4) path.push_back({x, c.y});
    for (float y = c.y; y >= c.y - half.y - 40; y -= 40) path.push_back({path.back().x + 4, y});
    for (float y = c.y - half.y - 40; y <= c.y; y += 40) path.push_back({path.back().x + 4, y});
    // The press lands outside the area, so a drag that begins outside must start to count once it
    // enters.
    s.down(path[0]);
    s.frames(1);
    int movedFrames = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        float before = crossX(l);
        s.move(path[i]);
        s.frames(1);
        // The new position alone decides. The step that crosses the edge inwards counts in full,
        // and the one that crosses outwards counts for nothing.
        bool inside = std::abs(path[i].x - c.x) <= half.x && std::abs(path[i].y - c.y) <= half.y;
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_NEAR(crossX(l) - before, inside ? 0.5f * 4 : 0.0f, 1e-3f);
        movedFrames += inside;
    }
    // These two bounds make sure that the path really spent more than ten steps inside and more
    // than ten outside; otherwise the loop could pass while testing one side only.
    EXPECT_GT(movedFrames, 10);
    EXPECT_LT(movedFrames, static_cast<int>(path.size()) - 10);
}

TEST(Sensitivity, TheTryOutIsScaledToASevenHundredTwentyPixelScreenAtSixtyFrames) {
    struct Case {
        int fps, width;
        float stepPixels;  // pointer move per frame, in screen pixels
        float wantPerFrame;
    };
    // The same fraction of the screen moves the crosshair alike; a longer frame counts for more.
    const Case cases[] = {{60, 720, 10, 10}, {60, 1440, 20, 10}, {30, 720, 10, 20}, {60, 360, 5, 10}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.fps) + " fps, " + std::to_string(k.width) + " px");
        // The height follows the width at 13:6 (720 gives 1560, 1440 gives 3120), so only the
        // scale of the screen changes between cases, not its shape.
        CalibrationScreen s(k.fps, k.width, k.width * 13 / 6);
        SensitityLayer* l = openSensitivity(s, 1.0f);
        ASSERT_NE(l, nullptr);
        Vec2 p = bw::test::centreOf(l->touchContent.get());
        // The engine's input takes screen pixels, so the canvas point is converted first and the
        // steps are added in pixels.
        Vec2 px = Canvas::canvasToScreen(p);
        auto& input = s.fx().tg().engine().inputState();
        input.push({PointerEvent::Down, px});
        s.frames(1);
        for (int i = 1; i <= 5; ++i) {
            input.push({PointerEvent::Move, {px.x + i * k.stepPixels, px.y}});
            s.frames(1);
        }
        EXPECT_NEAR(crossX(l), 5 * k.wantPerFrame, 0.01f);
        // Held at the try-out's range however far the drag goes.
        for (int i = 6; i <= 60; ++i) {
            // Positions are still counted from the press point, so the drag goes on from step 5
            // without a jump.
            input.push({PointerEvent::Move, {px.x + i * k.stepPixels, px.y}});
            s.frames(1);
        }
        EXPECT_FLOAT_EQ(crossX(l), l->moveMaxRange);
    }
}

}  // namespace
