// The glow drawn in a real window and read back: a white light on a dark
// ground bleeds into the pixels round it and leaves the far ones alone, and
// the low graphics setting or a switched-off component show the frame as
// drawn. Needs a display (run under Xvfb where there is none); skipped otherwise.
//
// The camera looks from the origin along +z with a 60 degree view at
// 720 x 1560: a unit cube at z = 10 covers about 135 x 135 pixels round the centre.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "frame/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SdlBackend.h"
#include "profile/GameData.h"
#include "support/TestGame.h"
#include "util/Bloom2.h"

using namespace bw;

namespace {

class BloomWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        GameOptions o;
        o.engine.headless = false;
        o.engine.width = 720;
        o.engine.height = 1560;
        o.engine.dataDir = data_.path();
        std::string err;
        auto backend = makeWindowBackend(o.engine, &err);
        if (!backend) GTEST_SKIP() << "no display: " << err;
        window_ = static_cast<SdlBackend*>(backend.get());
        game_ = std::make_unique<Game>(o, std::move(backend));
        camera();
        GameObject* light = GameObject::create("light");
        light->transform().setPosition({0, 0, 10});
        MeshRenderer* mr = light->addComponent<MeshRenderer>();
        mr->mesh = Primitive::Cube;
        mr->emission = 1;
    }

    // A camera in place of the last one, answering its glow when `bloom`.
    Bloom2* camera(bool bloom = false) {
        if (cam_) GameObject::destroy(cam_);
        cam_ = GameObject::create("cam");
        Camera* c = cam_->addComponent<Camera>();
        c->clearColor = {0.05f, 0.05f, 0.08f, 1};
        return bloom ? cam_->addComponent<Bloom2>() : nullptr;
    }

    // The frame after a few steps, RGBA from the top row.
    std::vector<unsigned char> frame() {
        for (int i = 0; i < 3; ++i) game_->step();
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(window_->renderer().lastFrame(rgba, w, h));
        EXPECT_EQ(w, 720);
        EXPECT_EQ(h, 1560);
        return rgba;
    }
    static int red(const std::vector<unsigned char>& f, int x, int y) {
        return f[(static_cast<size_t>(y) * 720 + static_cast<size_t>(x)) * 4];
    }

    test::TempDir data_;
    std::unique_ptr<Game> game_;
    SdlBackend* window_ = nullptr;
    GameObject* cam_ = nullptr;
};

struct GlowCase {
    const char* what;
    int graphic;
    bool enabled;
    bool glows;
};

TEST_F(BloomWindow, BrightensRoundABrightObjectAndNowhereElse) {
    const std::vector<unsigned char> plain = frame();
    ASSERT_GE(red(plain, 360, 780), 250) << "the light itself is white";
    const int nearX = 360 + 68 + 30, nearY = 780;  // 30 pixels right of the cube's edge
    ASSERT_LE(red(plain, nearX, nearY), 20) << "beside it the ground is dark";

    const GlowCase cases[] = {{"graphics high", 2, true, true},
                              {"graphics low", 1, true, false},
                              {"switched off", 2, false, false}};
    for (const GlowCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameData::changeSetData<int>(SetData::graphic, c.graphic);
        Bloom2* bloom = camera(true);
        bloom->Iterations = 5;  // as the run's camera has it
        bloom->Threshold = 0.8f;
        bloom->SoftThreshold = 0.6f;
        bloom->setEnabled(c.enabled);
        const std::vector<unsigned char> shown = frame();
        int nearGain = red(shown, nearX, nearY) - red(plain, nearX, nearY);
        if (c.glows) {
            EXPECT_GE(nearGain, 10) << "the light bleeds past its edge";
            // Its faint edge, ten pixels further out, still brightens.
            EXPECT_GT(red(shown, nearX + 10, nearY), red(plain, nearX + 10, nearY));
            EXPECT_GE(red(shown, 360, 780), 250);
        } else {
            EXPECT_EQ(nearGain, 0);
        }
        // Far from the light nothing changes: a corner and a point well below it.
        for (auto [x, y] : {std::pair{30, 30}, std::pair{360, 1400}, std::pair{690, 200}})
            EXPECT_NEAR(red(shown, x, y), red(plain, x, y), 1) << "at " << x << "," << y;
    }
}

// The chain's pictures come from the renderer's pool: after the first frames a
// steady glow makes none, and each frame gives every one back.
TEST_F(BloomWindow, SteadyGlowReusesItsPictures) {
    GameData::changeSetData<int>(SetData::graphic, 2);
    Bloom2* bloom = camera(true);
    bloom->Iterations = 5;
    frame();
    PostRenderer& post = window_->renderer().post();
    const size_t made = post.createdCount();
    EXPECT_GE(made, 5u) << "the five pictures of the chain";
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(post.createdCount(), made);
    EXPECT_EQ(post.lentCount(), 0u);
}

}  // namespace
