/*
 * Exercises a slider from both sides: pointer presses and drags that set its value, and setValue
 * calls that move its fill and handle. A test calls make first, which builds a canvas tree from
 * JSON, keeps it in root and appends each notified value to changes. The handle lookup reads root,
 * so it works only after make. Expected numbers follow from a track 400 wide centred on x 0, where
 * a position x stands for the fraction (x + 200) / 400.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Slider.h"

namespace bw::test {
namespace {

// A slider whose track runs from canvas x -200 to 200 (the handle's area, a
// 400-wide child), with a fill area of the same width and a 40-wide handle.
Json sliderTree(const Json& fields) {
    // The test's fields are merged last, so they add to these defaults and win where a key is the
    // same.
    Json slider = {{"type", "Slider"}, {"fill", "slider/Fill Area/Fill"}, {"handle", "slider/Handle Area/Handle"}};
    slider.update(fields);
    // The slider sits at y 300, which is why the pointer tests press at that height.
    return {{"name", "C"},
            {"components", {{{"type", "Canvas"}}}},
            {"children",
             {{{"name", "slider"},
               {"pos", {0, 300, 0}},
               {"components", {{{"type", "Rect"}, {"size", {440, 60}}}, {{"type", "Image"}}, slider}},
               {"children",
                {{{"name", "Fill Area"},
                  {"components", {{{"type", "Rect"}, {"size", {400, 20}}}}},
                  {"children",
                   {{{"name", "Fill"}, {"components", {{{"type", "Rect"}, {"size", {0, 20}}}, {{"type", "Image"}}}}}}}},
                 {{"name", "Handle Area"},
                  {"components", {{{"type", "Rect"}, {"size", {400, 60}}}}},
                  {"children",
                   {{{"name", "Handle"},
                     {"components", {{{"type", "Rect"}, {"size", {40, 60}}}, {{"type", "Image"}}}}}}}}}}}}}};
}

class SliderTest : public UiFixture {
protected:
    // The listener is added after the tree is built, so changes holds nothing that was notified
    // while the template was being read.
    Slider* make(const Json& fields) {
        root = instantiateJson(sliderTree(fields), nullptr, "test");
        Slider* s = root->find("slider")->getComponent<Slider>();
        s->onValueChanged.addListener([this](float v) { changes.push_back(v); });
        return s;
    }
    float handleX() const { return Rect::centerOf(root->find("slider/Handle Area/Handle")).x; }

    GameObject* root = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, APressPutsTheValueUnderThePointer) {
    // The fraction of the track is scaled to the range: 33 gives 233 / 400 = 0.5825, and 0.5825 *
    // 2000 - 1000 = 165. Right to left takes the rest, so -100 gives 1 - 0.25 = 0.75.
    struct Case {
        Json fields;
        float pressX;
        float value;
    } cases[] = {
        {Json::object(), 0, 0.5f},
        {Json::object(), -100, 0.25f},
        {Json::object(), 215, 1},  // past the track's end, still on the slider
        {{{"minValue", 0.5}, {"maxValue", 1.5}}, 100, 1.25f},
        {{{"minValue", -1000}, {"maxValue", 1000}, {"wholeNumbers", true}}, 33, 165},
        {{{"minValue", 0}, {"maxValue", 4}, {"wholeNumbers", true}}, -130, 1},  // 0.7 snaps to 1
        {{{"direction", "rightToLeft"}}, -100, 0.75f},
    };
    for (const Case& c : cases) {
        Slider* s = make(c.fields);
        tap({c.pressX, 300});
        EXPECT_NEAR(s->value(), c.value, 1e-4) << c.fields.dump() << " at " << c.pressX;
        // The old tree goes and a frame runs before the next case puts another slider in the same
        // place.
        GameObject::destroy(root);
        frames(1);
    }
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    Slider* s = make({{"value", 0.25}});
    EXPECT_NEAR(handleX(), -100, 1e-3);
    GameObject* fill = root->find("slider/Fill Area/Fill");
    EXPECT_NEAR(Rect::sizeOf(fill).x, 100, 1e-3);
    EXPECT_NEAR(Rect::centerOf(fill).x, -150, 1e-3) << "the fill grows from the track's left end";
    s->setValue(1);
    EXPECT_NEAR(handleX(), 200, 1e-3);
    EXPECT_NEAR(Rect::sizeOf(fill).x, 400, 1e-3);
    // An image with a fill method is filled instead of resized.
    auto* im = fill->getComponent<Image>();
    im->fillMethod = Image::FillMethod::Horizontal;
    s->setValue(0.4f);
    EXPECT_NEAR(im->fillAmount, 0.4f, 1e-5);
}

TEST_F(SliderTest, DraggingFollowsThePointerAndGrabbingTheHandleDoesNotJump) {
    Slider* s = make({{"value", 0.5}});
    drag({-100, 300}, {100, 300}, 4);
    EXPECT_NEAR(s->value(), 0.75f, 1e-4);
    EXPECT_NEAR(changes.front(), 0.25f, 1e-4) << "the press itself moved the value first";
    // Grab the handle 15 units right of its centre and move 40: the value moves by 40 only.
    changes.clear();
    float start = handleX();
    // The handle stands at 100, so the press is at 115 and the release at 155. Keeping the 15 unit
    // offset puts the handle at 140, and 340 / 400 = 0.85; centring it on the pointer would give
    // 0.8875.
    drag({start + 15, 300}, {start + 55, 300}, 4);
    EXPECT_NEAR(handleX(), start + 40, 1e-3);
    EXPECT_NEAR(s->value(), 0.85f, 1e-4);
}

TEST_F(SliderTest, NotifiesOnlyRealChangesAndNotWhenAskedNotTo) {
    Slider* s = make({{"minValue", 0}, {"maxValue", 10}, {"wholeNumbers", true}, {"value", 3}});
    EXPECT_EQ(s->value(), 3);
    s->setValue(3.2f);  // snaps back to 3: no change
    s->setValue(7.6f);
    s->setValue(42);  // clamped to 10
    s->setValueWithoutNotify(5);
    s->setValue(std::nanf(""));
    // 7.6 snaps to 8 and 42 is clamped to 10. The silent 5 is missing from the list, yet it makes
    // the later step to 0, the result of NaN, a real change.
    EXPECT_EQ(changes, (std::vector<float>{8, 10, 0}));
    EXPECT_EQ(s->value(), 0);
    s->interactable = false;
    // On a slider that still listened, this press at the track's right end would give 10, so an
    // unchanged 0 proves it was ignored.
    tap({200, 300});
    EXPECT_EQ(s->value(), 0) << "a switched-off slider ignores the pointer";
}

}  // namespace
}  // namespace bw::test
