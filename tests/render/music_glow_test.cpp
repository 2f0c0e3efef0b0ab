// The music glow: loudness from the low end of the spectrum, a peak taken at
// once and let go at the release speed, and the emission and size it gives.
#include <gtest/gtest.h>

#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MusicGlow.h"
#include "platform/ui/UiComponents.h"

namespace bw {
namespace {

TEST(MusicGlow, LoudnessComesFromTheLowEndOnly) {
    float bins[MusicGlow::kBins] = {};
    EXPECT_EQ(MusicGlow::loudness(bins), 0) << "silence";
    for (int i = MusicGlow::kBins / 8; i < MusicGlow::kBins; ++i) bins[i] = 1;
    EXPECT_EQ(MusicGlow::loudness(bins), 0) << "treble alone does not throb";
    for (int i = 0; i < MusicGlow::kBins / 8; ++i) bins[i] = 0.03f;
    float mid = MusicGlow::loudness(bins);
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 0.8f);
    for (int i = 0; i < MusicGlow::kBins / 8; ++i) bins[i] = 5;
    EXPECT_EQ(MusicGlow::loudness(bins), 1) << "a kick saturates";
}

TEST(MusicGlow, PeaksAtOnceAndFadesAtTheReleaseSpeed) {
    struct Case {
        float glow, level, release, dt, want;
    };
    const Case cases[] = {
        {0.2f, 0.9f, 6, 1 / 60.0f, 0.9f},  // louder: straight up
        {1.0f, 0.0f, 6, 0.1f, 0.4f},       // quieter: down by release x time
        {0.3f, 0.2f, 6, 0.5f, 0.2f},       // never below the present level
        {0.5f, 0.0f, -3, 0.1f, 0.5f},      // a negative release holds
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MusicGlow::follow(c.glow, c.level, c.release, c.dt), c.want, 1e-5) << c.glow << " -> " << c.level;
}

TEST(MusicGlow, WithoutMusicAPieceRestsAtItsBaseAndSize) {
    Log::setStderr(false);
    EngineOptions opts;
    opts.headless = true;
    registerEngineComponents();
    Engine engine(opts);
    GameObject* o = instantiateJson(Json::parse(R"({"name": "block", "scale": [2, 2, 2], "children": [
        {"name": "inner", "components": [{"type": "MeshRenderer", "emission": 0.9}]}],
        "components": [{"type": "MeshRenderer", "emission": 0.9},
                       {"type": "MusicGlow", "base": 0.25, "gain": 0.5, "scalePulse": 0.2, "children": true}]})"),
                                    nullptr, "test");
    ASSERT_NE(o, nullptr);
    for (int i = 0; i < 3; ++i) engine.step();
    EXPECT_FLOAT_EQ(o->getComponent<MeshRenderer>()->emission, 0.25f);
    EXPECT_FLOAT_EQ(o->find("inner")->getComponent<MeshRenderer>()->emission, 0.25f) << "children glow too";
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 2) << "the size it was made with";
}

}  // namespace
}  // namespace bw
