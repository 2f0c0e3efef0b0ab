// A booted headless game over the shipped assets for the run screens' tests,
// with a recording analytics service, a bare level to stand in for a run
// where a test needs no beat map, and pointer and sound helpers.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "gameplay/GameLayer.h"
#include "hud/GameUILayer.h"
#include "platform/core/Math.h"
#include "services/FakeAnalytics.h"
#include "support/TestGame.h"

namespace bw::test {

class ScreenFixture {
public:
    explicit ScreenFixture(TestGameOptions o = {});
    ~ScreenFixture();

    TestGame& tg() { return *tg_; }
    void frames(int n) { tg_->frames(n); }
    float dt() const;

    // Every queued analytics item handed to the recorder (no frame passes).
    const std::vector<std::string>& sent();
    bool wasSent(const std::string& item);
    // How many recorded items start with `prefix`.
    int countSent(const std::string& prefix);

    // A level object in the Gaming state without a map, road or car.
    GameLayer* bareLevel(float songAllTime = 100, const std::string& songName = "Night Drive");
    // The HUD copied from its template under the main canvas, hidden as a level makes it.
    GameUILayer* openHud();

    // A press (and, with tap, its release on the next frame) at a point of the main canvas.
    void press(Vec2 canvasPoint);
    void tap(Vec2 canvasPoint);

    // Clip names of the effect players that are playing now.
    std::vector<std::string> playingSounds() const;

private:
    std::unique_ptr<TestGame> tg_;
    FakeAnalytics* analytics_ = nullptr;
};

// The canvas point at the centre of a node.
Vec2 centreOf(const GameObject* node);

}  // namespace bw::test
