// A headless engine for effect tests: 10 frames per second, so a frame is 0.1 s.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fx/FxComponents.h"

namespace bw::test {

class FxFixture : public ::testing::Test {
protected:
    FxFixture() {
        Log::setStderr(false);
        registerFxComponents();
        EngineOptions o;
        o.fps = 10;
        o.startTimeMs = 1000000;
        engine_ = std::make_unique<Engine>(o);
    }
    ~FxFixture() override {
        engine_.reset();
        Log::setStderr(true);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->step();
    }
    std::unique_ptr<Engine> engine_;
};

}  // namespace bw::test
