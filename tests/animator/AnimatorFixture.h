// A headless engine at a chosen frame rate over a temporary assets folder,
// with helpers to build states from JSON and to record animation events.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace bw::test {

// Records every animation event with the frame it arrived in.
struct EventLog : Component {
    struct Entry {
        std::string name;
        int arg;
        int64_t frame;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> got;
    void onAnimationEvent(const std::string& name, int arg) override { got.push_back({name, arg, Time::frameCount()}); }
    int count(const std::string& name) const {
        int n = 0;
        for (auto& e : got) n += e.name == name ? 1 : 0;
        return n;
    }
};

class AnimatorFixture : public ::testing::Test {
protected:
    AnimatorFixture() {
        Log::setStderr(false);
        registerAnimatorComponents();
        assets_ = std::filesystem::temp_directory_path() /
                  ("bw-animator-" + std::to_string(::getpid()) + "-" + std::to_string(++serial_));
        std::filesystem::create_directories(assets_);
    }
    ~AnimatorFixture() override {
        engine_.reset();
        std::filesystem::remove_all(assets_);
        Log::setStderr(true);
    }

    // Starts the engine; every frame then lasts 1/fps seconds.
    void startEngine(int fps) {
        EngineOptions o;
        o.fps = fps;
        o.startTimeMs = 1000000;
        o.assetsDir = assets_.string();
        engine_ = std::make_unique<Engine>(o);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->step();
    }
    void writeAsset(const std::string& resPath, const std::string& json) {
        auto file = assets_ / (resPath + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    void removeAsset(const std::string& resPath) { std::filesystem::remove(assets_ / (resPath + ".json")); }

    static std::shared_ptr<const AnimatorState> state(const std::string& json) {
        auto parsed = AnimatorState::fromJson(nlohmann::json::parse(json), "", "test");
        EXPECT_TRUE(parsed.has_value()) << json;
        return parsed ? std::make_shared<const AnimatorState>(std::move(*parsed)) : nullptr;
    }
    // An animator on `node` holding the given states (JSON, one each), none playing.
    static Animator* animatorWith(GameObject* node, const std::vector<std::string>& states) {
        auto* a = node->addComponent<Animator>();
        for (auto& s : states) a->addState(state(s));
        return a;
    }

    std::filesystem::path assets_;
    std::unique_ptr<Engine> engine_;
    static inline int serial_ = 0;
};

}  // namespace bw::test
