// A headless engine at 60 frames per second with the tween system installed.
// Tweens are engine code, so the fixture is the engine alone: no game.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/anim/Tween.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bw::test {

// One headless engine with tweens, as the game sets it up.
inline std::unique_ptr<Engine> tweenEngine() {
    EngineOptions o;
    o.fps = 60;
    o.startTimeMs = 1709798400000;  // 2024-03-07 08:00 UTC
    auto engine = std::make_unique<Engine>(o);
    installTweens(*engine);
    return engine;
}

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() {
        Log::setStderr(false);
        engine_ = tweenEngine();
    }
    ~TweenFixture() override {
        engine_.reset();
        Log::setStderr(true);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->step();
    }
    static GameObject* make(const char* name = "node") { return GameObject::create(name); }

    // Angle in degrees between two orientations (atan2, not acos: acos is too coarse near 0).
    static float angleBetween(Quat a, Quat b) {
        Quat r = a.inverse() * b;
        double v = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
        return static_cast<float>(2.0 * std::atan2(v, std::fabs(double(r.w))) * 180.0 / 3.14159265358979323846);
    }

    std::unique_ptr<Engine> engine_;
};

}  // namespace bw::test
