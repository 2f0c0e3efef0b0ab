// A headless game at 60 frames per second with the tween system installed.
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "support/TestGame.h"

namespace bw::test {

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { installTweens(game.engine()); }

    void frames(int n) { game.frames(n); }
    static GameObject* make(const char* name = "node") { return GameObject::create(name); }

    // Angle in degrees between two orientations (atan2, not acos: acos is too coarse near 0).
    static float angleBetween(Quat a, Quat b) {
        Quat r = a.inverse() * b;
        double v = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
        return static_cast<float>(2.0 * std::atan2(v, std::fabs(double(r.w))) * 180.0 / 3.14159265358979323846);
    }

    TestGame game;
};

}  // namespace bw::test
