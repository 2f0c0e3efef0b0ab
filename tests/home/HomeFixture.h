// A booted headless game on the home screen, for the home screen's tests:
// stored values can be seeded before boot, analytics are recorded, and log
// lines, toasts and opened screens can be read back.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "home/MainLayerScript.h"
#include "platform/core/Math.h"
#include "platform/store/KeyValueStore.h"
#include "services/FakeAnalytics.h"
#include "support/TestGame.h"

namespace bw::test {

class HomeFixture {
public:
    using Seed = std::function<void(KeyValueStore&)>;
    // Boots and waits for the home screen's first frame; `seed` writes stored values before boot.
    explicit HomeFixture(Seed seed = {}, TestGameOptions o = {});
    ~HomeFixture();

    TestGame& tg() { return *tg_; }
    MainLayerScript& home() { return *MainLayerScript::s_instance(); }
    void frames(int n) { tg_->frames(n); }
    float dt() const;
    // Runs until the song list is filled (the touch blocker gone).
    bool waitListFilled(int maxFrames = 600);

    // Analytics items sent so far ("event:name", "param:name{k=v}", "user:k=v").
    const std::vector<std::string>& sent();
    int countSent(const std::string& prefix);
    // Log lines since boot that contain `part`.
    int logged(const std::string& part) const;
    // Live objects directly under the high layer whose name is `name`.
    static int openScreens(const std::string& name);
    // Names of the live rows under the home song list, in order.
    std::vector<std::string> rowNames() const;

    // The first-car choice made, so the showroom is dressed at boot.
    static void choseFirstCar(KeyValueStore& s) { s.setInt("isChoiceFirstCar", 1); }

private:
    std::unique_ptr<TestGame> tg_;
    FakeAnalytics* analytics_ = nullptr;
    std::vector<std::string> log_;
    int sink_ = -1;
};

}  // namespace bw::test
