// Steering with held keys and a controller's stick, and the spin key.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "car/CarRun.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

using namespace bw;
using bw::test::CarRun;
using bw::test::CarRunOptions;

namespace {

float lateral(const CarRun& r) { return r.carParent()->transform().localPosition().x; }
InputState& input(CarRun& r) { return r.tg().engine().inputState(); }

// The caller's slot owns the run. Calling this again with the same slot destroys the previous run,
// so a pointer returned earlier must not be used after that.
CarRun* started(std::unique_ptr<CarRun>& slot, int fps, float sensitivity) {
    CarRunOptions o;
    o.fps = fps;
    o.sensitivity = sensitivity;
    slot = std::make_unique<CarRun>(o);
    slot->start();
    return slot.get();
}

TEST(CarKeySteering, AHeldKeyCoversTheSameRoadInASecondAtAnyFrameRate) {
    // What a steady drag of 600 pixels a second (10 a frame) covers in a second at 60 fps.
    std::unique_ptr<CarRun> slot;
    CarRun* drag = started(slot, 60, 0.3f);
    // The press gets a frame of its own before the finger moves, so the drag is measured from 300
    // and ends at 900, 600 pixels on.
    drag->press(300);
    drag->frames(1);
    for (int i = 1; i <= 60; ++i) {
        drag->moveTo(300 + 10.0f * i);
        drag->frames(1);
    }
    // Kept as a number because the loop below reuses the slot, which ends the drag's run.
    const float dragged = lateral(*drag);
    ASSERT_NEAR(dragged, 3.0f, 1e-3f);

    struct Case {
        int fps;
        int key;
        float want;
    };
    // Each case runs as many frames as its rate, so one second. At sensitivity 0.3 the speed is 3
    // units a second whether that second has 30, 60 or 144 steps; a fixed step per frame would
    // spread the results.
    const Case cases[] = {{30, Key::Right, 3}, {60, Key::Right, 3}, {144, Key::Right, 3},
                          {60, 'd', 3},        {60, Key::Left, -3}, {144, 'a', -3}};
    for (const Case& c : cases) {
        CarRun* r = started(slot, c.fps, 0.3f);
        input(*r).pushKeyDown(c.key);
        r->frames(c.fps);
        EXPECT_NEAR(lateral(*r), c.want, 2e-3f) << c.fps << " fps, key " << c.key;
        input(*r).pushKeyUp(c.key);
        r->frames(10);
        EXPECT_NEAR(lateral(*r), c.want, 2e-3f) << "the car stops when the key comes up";
    }
}

TEST(CarKeySteering, HoldingBothWaysCancelsAndTheRangeStillHolds) {
    std::unique_ptr<CarRun> slot;
    CarRun* r = started(slot, 60, 0.9f);
    input(*r).pushKeyDown(Key::Left);
    input(*r).pushKeyDown('d');
    r->frames(30);
    EXPECT_FLOAT_EQ(lateral(*r), 0) << "left and right together";
    // Only the right key is left down. A full second at 9 units would carry the car to 9, so
    // stopping at 4 shows the limit on the road's width.
    input(*r).pushKeyUp(Key::Left);
    r->frames(60);
    EXPECT_FLOAT_EQ(lateral(*r), 4) << "9 units a second, held at the edge";
}

TEST(CarKeySteering, AControllerPluggedInMidRunSteersUntilItIsPulledOut) {
    std::unique_ptr<CarRun> slot;
    CarRun* r = started(slot, 60, 0.3f);
    // Full deflection for 10 frames would move the car 0.5 if the event counted before the
    // controller is added.
    input(*r).pushPad({PadEvent::StickX, 7, PadButton::A, false, 1.0f});
    r->frames(10);
    EXPECT_FLOAT_EQ(lateral(*r), 0) << "a stick of a controller not yet connected";
    input(*r).pushPad({PadEvent::Added, 7});
    // The half-speed value 0.575 used below puts the edge of the dead zone at 0.15, because (0.575
    // - 0.15) / (1 - 0.15) = 0.5. A deflection of 0.1 is therefore under it.
    input(*r).pushPad({PadEvent::StickX, 7, PadButton::A, false, 0.1f});
    r->frames(30);
    EXPECT_EQ(input(*r).gamepadCount(), 1);
    EXPECT_FLOAT_EQ(lateral(*r), 0) << "inside the dead zone";
    // Half way between the dead zone and the stop: half speed, 1.5 units a second.
    input(*r).pushPad({PadEvent::StickX, 7, PadButton::A, false, 0.575f});
    r->frames(60);
    EXPECT_NEAR(lateral(*r), 1.5f, 2e-3f);
    // The stick still holds 0.575 to the right. Full speed left for half a second covers exactly
    // the 1.5 units back to 0; were the two added together, the car would only get to 0.75.
    input(*r).pushPad({PadEvent::Button, 7, PadButton::DpadLeft, true});
    r->frames(30);
    EXPECT_NEAR(lateral(*r), 0.0f, 2e-3f) << "the d-pad steers at full speed over the stick";
    input(*r).pushPad({PadEvent::Button, 7, PadButton::DpadLeft, false});
    // With the d-pad up, the stick's last value would steer again and carry the car 0.75 in these
    // 30 frames, so removal has to drop that value too.
    input(*r).pushPad({PadEvent::Removed, 7});
    r->frames(30);
    EXPECT_EQ(input(*r).gamepadCount(), 0);
    EXPECT_NEAR(lateral(*r), 0.0f, 2e-3f) << "a pulled-out controller's stick steers no more";
}

TEST(CarSpinKey, SpaceOrTheAButtonSpinsOncePerPress) {
    struct Case {
        const char* what;
        std::function<void(InputState&, bool)> press;
    };
    const Case cases[] = {
        {"Space", [](InputState& in, bool down) { down ? in.pushKeyDown(Key::Space) : in.pushKeyUp(Key::Space); }},
        {"A button",
         [](InputState& in, bool down) {
             // The controller must be connected before its input counts. Each press and release
             // repeats this for the same id, which must not disturb the button's state.
             in.pushPad({PadEvent::Added, 1});
             in.pushPad({PadEvent::Button, 1, PadButton::A, down});
         }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CarRun> slot;
        CarRun* r = started(slot, 60, 0.9f);
        c.press(input(*r), true);
        r->frames(1);
        EXPECT_EQ(r->carState(), "yuandixuanzhuan") << c.what;
        EXPECT_FALSE(r->car()->isCanDoubleClick) << c.what;
        // The spin allowed again while the press is still held: holding is not pressing again.
        r->car()->isCanDoubleClick = true;
        // The flag was set back by hand, so a second spin would show as false. It has to stay true
        // through 20 frames of holding.
        r->frames(20);
        EXPECT_TRUE(r->car()->isCanDoubleClick) << c.what << " held";
        // The release gets its own frame before the next press, so that the two are not taken in
        // together.
        c.press(input(*r), false);
        r->frames(1);
        c.press(input(*r), true);
        r->frames(1);
        EXPECT_FALSE(r->car()->isCanDoubleClick) << c.what << " pressed again";
    }
}

TEST(CarSpinKey, NoSpinBeforeTheRunStarts) {
    CarRun r;
    r.tg().engine().inputState().pushKey(Key::Space);
    r.frames(2);
    // A spin would have cleared this flag.
    EXPECT_TRUE(r.car()->isCanDoubleClick);
}

}  // namespace
