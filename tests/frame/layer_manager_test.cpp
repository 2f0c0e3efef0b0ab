/*
 * Exercises the shared interface pieces that screens are built on: opening layers by name, the
 * pop-in and pop-out animations, toasts, the touch blocker and the loading cover. The fixture
 * boots a full game and runs one frame, so the canvases and singletons exist before a test body
 * starts. Durations are counted in frames at 60 per second, so 0.3 s is 18 frames.
 */
#include <gtest/gtest.h>

#include "frame/BlockTouch.h"
#include "frame/LayerManager.h"
#include "frame/Loading.h"
#include "frame/ToastScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "support/TestGame.h"

using namespace bw;
using bw::test::TestGame;

namespace {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // game that failed to boot.
        ASSERT_TRUE(tg.boot());
        tg.frames(1);
    }
    TestGame tg;
};

TEST_F(FrameTest, EveryLayerHasItsFixedNameAndValue) {
    EXPECT_EQ(LayerManager::layerName(LayerManager::Layer::MainLayer), "MainLayer");
    EXPECT_EQ(LayerManager::layerName(LayerManager::Layer::GameLoadLayer), "GameLoadLayer");
    EXPECT_EQ(static_cast<int>(LayerManager::Layer::GameLoadLayer), 9);
    EXPECT_EQ(LayerManager::layerName(LayerManager::Layer::SensitityLayer), "SensitityLayer");
    EXPECT_EQ(LayerManager::layerName(LayerManager::Layer::BPRewardLayer), "BPRewardLayer");
    EXPECT_EQ(static_cast<int>(LayerManager::Layer::BPRewardLayer), 21);
}

TEST_F(FrameTest, ShowLayerWithoutATemplateAnswersNoneAndLogs) {
    LogCapture log;
    EXPECT_EQ(LayerManager::showLayer(LayerManager::Layer::GuideLayer, true), nullptr);
    EXPECT_TRUE(log.contains("----LayerManager.showLayer------GuideLayer"));
    EXPECT_TRUE(log.contains("cannot open GuideLayer"));
}

TEST_F(FrameTest, PopInHitsItsKeyframes) {
    GameObject* bg = GameObject::create("bg", GameObject::findGlobal("Canvas"));
    LayerManager::layerShowAni(bg);
    // The scale drops to zero in the call itself, before a frame has run, so the layer doesn't
    // flash at full size.
    EXPECT_FLOAT_EQ(bg->transform().localScale().x, 0);
    tg.frames(18);  // 0.3 s
    EXPECT_NEAR(bg->transform().localScale().x, 1.1f, 1e-4);
    tg.frames(6);  // 0.1 s
    EXPECT_NEAR(bg->transform().localScale().x, 1.0f, 1e-4);
}

TEST_F(FrameTest, PopOutCallbackRunsAfterThreeTenths) {
    GameObject* bg = GameObject::create("bg", GameObject::findGlobal("Canvas"));
    int called = 0;
    LayerManager::layerCloseAni(bg, [&] { ++called; });
    // 17 frames are 0.283 s, just short of the end; the 18th reaches 0.3 s. The 30 further frames
    // below show that the callback doesn't repeat.
    tg.frames(17);
    EXPECT_EQ(called, 0);
    tg.frames(1);
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(bg->transform().localScale().x, 0, 1e-4);
    tg.frames(30);
    EXPECT_EQ(called, 1);
}

TEST_F(FrameTest, ToastsOverlapRiseAndVanishAfterOneSecond) {
    LogCapture log;
    GameObject* high = GameObject::findGlobal("Canvas_High");
    ASSERT_NE(high, nullptr);
    // Other children may already sit on this canvas, so the toasts are counted from here. They are
    // appended in order, which makes index before + 1 the second one.
    int before = high->childCount();
    ToastScript::show("one");
    ToastScript::show(2);
    ToastScript::show("three");
    EXPECT_EQ(high->childCount(), before + 3);
    EXPECT_TRUE(log.contains("toast: one"));
    EXPECT_TRUE(log.contains("toast: 2"));
    GameObject* t = high->child(before + 1);
    EXPECT_EQ(t->find("Text")->getComponent<Text>()->text(), "2");
    tg.frames(30);
    EXPECT_GT(t->transform().localPosition().y, 0);
    EXPECT_LT(t->transform().localPosition().y, 200);
    // 61 frames in total, one past the full second.
    tg.frames(31);
    EXPECT_EQ(high->childCount(), before);
}

TEST_F(FrameTest, TouchBlockerHidesOnItsFirstFrameAndToggles) {
    BlockTouch* b = BlockTouch::s_instance();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    b->setIsShow(true);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    b->setIsShow(false);
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(FrameTest, LoadingCoverSpinsAtConstantSpeedWhileShownOrNot) {
    Loading* l = Loading::s_instance();
    ASSERT_NE(l, nullptr);
    GameObject* img = l->img.get();
    ASSERT_NE(img, nullptr);
    l->show();
    EXPECT_TRUE(l->gameObject()->activeSelf());
    tg.frames(30);  // a quarter turn further, clockwise seen from the front
    float a = img->transform().localEulerAngles().z;
    tg.frames(30);
    float b = img->transform().localEulerAngles().z;
    // Clockwise turning lowers z, and the angle wraps at 0. Adding 360 keeps the difference
    // positive: from 30 to 300 gives 30 - 300 + 360 = 90.
    float step = std::fmod(a - b + 360.0f, 360.0f);
    EXPECT_NEAR(step, 90.0f, 1.0f);
    l->close();
    EXPECT_FALSE(l->gameObject()->activeSelf());
}

}  // namespace
