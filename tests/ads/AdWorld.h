// A booted headless game whose advertising runs on a fake SDK, a recording
// attribution service and a recording analytics service.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "FakeAdSdk.h"
#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "profile/ProfileTestKit.h"
#include "services/AdManager.h"
#include "services/AnalyticsUtil.h"
#include "support/TestGame.h"

namespace bw::test {

struct AdWorldOptions {
    std::string model = "Pixel 7";
    int fps = 60;
    bool initializeAtOnce = true;
    bool desktopSdk = false;  // the desktop stand-in (set up from `settings`) instead of the fake
    std::map<std::string, std::string> settings;
};

class AdWorld {
public:
    explicit AdWorld(AdWorldOptions o = {}) : game(gameOptions(o)) {
        auto p = std::make_unique<FakePlatform>();
        p->model = o.model;
        PlatformUtil::setInstance(std::move(p));
        auto a = std::make_unique<FakeAnalytics>();
        analytics = a.get();
        AnalyticsUtil::setService(std::move(a));
        if (!o.desktopSdk) {
            auto s = std::make_unique<FakeAdSdk>();
            s->initializeAtOnce = o.initializeAtOnce;
            sdk = s.get();
            AdManager::setSdk(std::move(s));
        }
        auto t = std::make_unique<FakeAttribution>();
        attribution = t.get();
        AdManager::setAttribution(std::move(t));
        for (auto& [k, v] : o.settings) game.engine().settings().set(k, v);
        booted = game.boot();
        game.runUntil([] { return AdManager::isInitSuccess(); }, 120);
        frames(2);
    }

    void frames(int n) { game.frames(n); }
    // Runs frames for `s` seconds of simulated time.
    void seconds(double s) {
        double end = Time::realtimeSinceStartup() + s - 1e-6;
        game.runUntil([end] { return Time::realtimeSinceStartup() >= end; }, 1000000);
    }
    // Lets the analytics queue drain (it sends one item a frame).
    void flush() {
        game.runUntil([] { return AnalyticsUtil::waitingCount() == 0; }, 100000);
        frames(1);
    }
    // How many analytics items start with `prefix` ("event:ad_reward_1", "param:ad_reward_close{state=1").
    int count(const std::string& prefix) {
        flush();
        int n = 0;
        for (auto& s : analytics->sent) n += s.rfind(prefix, 0) == 0;
        return n;
    }
    int exactly(const std::string& entry) {
        flush();
        int n = 0;
        for (auto& s : analytics->sent) n += s == entry;
        return n;
    }
    // A screen under the main canvas with a request button "btn".
    GameObject* makeScreen(const std::string& name = "TestScreen") {
        GameObject* screen = GameObject::create(name, GameObject::findGlobal("Canvas"));
        GameObject* b = GameObject::create("btn", screen);
        b->addComponent<Button>();
        return screen;
    }
    static Button* buttonOf(GameObject* screen) { return screen->find("btn")->getComponent<Button>(); }

    TestGame game;
    bool booted = false;
    FakeAdSdk* sdk = nullptr;  // null with the desktop stand-in
    FakeAttribution* attribution = nullptr;
    FakeAnalytics* analytics = nullptr;

private:
    static TestGameOptions gameOptions(const AdWorldOptions& o) {
        TestGameOptions t;
        t.fps = o.fps;
        return t;
    }
};

}  // namespace bw::test
