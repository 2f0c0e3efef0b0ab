// A headless engine of a chosen screen size with the interface installed, and
// helpers to build interface trees from template JSON and to tap at canvas points.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/assets/Template.h"
#include "platform/core/Engine.h"

namespace bw::test {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override { makeEngine(720, 1560); }
    void TearDown() override { engine.reset(); }

    // Replaces the engine with one whose screen is w x h pixels.
    void makeEngine(int w, int h, const std::string& assetsDir = "");
    // Builds a node tree (template form) as a scene root.
    GameObject* build(const char* json);
    // Presses at one canvas point and releases at another, running the frames between.
    void pressRelease(Vec2 pressAt, Vec2 releaseAt);
    void tap(Vec2 at) { pressRelease(at, at); }
    // Presses at `from`, moves in `frames` even steps (one frame each) to `to`, and releases there.
    void drag(Vec2 from, Vec2 to, int frames);
    // Runs n frames.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step();
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace bw::test
