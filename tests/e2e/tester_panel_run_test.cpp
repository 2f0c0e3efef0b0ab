// A debug build's tester panel, driven as a tester does: a swipe opens it, a
// tap switches invincibility on, and a map that kills every car is then
// driven to its finish flag.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "RunBeatway.h"
#include "boot/Autopilot.h"
#include "boot/DebugPanelScript.h"
#include "boot/RunLauncher.h"
#include "config/SongEntity.h"
#include "home/MainLayerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "support/ScreenFixture.h"
#include "support/TestGame.h"

using namespace bw;
using namespace bw::test;

namespace {

// Floor spikes across every lane the car can reach, a row every 2.5 s: more
// hits than any car has hit points.
std::string writeDeathMap(const std::string& dir) {
    // Six rows of seven spikes make 42 entries, with Index 0 to 41 and times from 3000 to 15500
    // ms. The finish flag then takes Index 42 at 20000 ms, so a car that outlives the last row
    // still has 4.5 s to drive.
    nlohmann::json map = nlohmann::json::array();
    int index = 0;
    for (int row = 0; row < 6; ++row)
        for (float x : {-4.0f, -2.5f, -1.0f, 0.0f, 1.0f, 2.5f, 4.0f})
            map.push_back({{"Index", index++}, {"Time", 3000 + row * 2500}, {"Type", 11}, {"Pos_x", x}});
    map.push_back({{"Index", index}, {"Time", 20000}, {"Type", 1}, {"Pos_x", 0}});
    std::string file = dir + "/death.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is handed on.
    std::ofstream(file) << map.dump();
    return file;
}

void pointer(TestGame& g, PointerEvent::Kind kind, Vec2 canvasPoint) {
    g.engine().inputState().push({kind, Canvas::canvasToScreen(canvasPoint)});
    // One frame per event makes Down, Move and Up arrive in separate frames, as they would from a
    // finger.
    g.frames(1);
}

// Plays the death map with the taps autopilot; answers the run's result line.
nlohmann::json playDeathMap(bool switchInvincibilityOn) {
    // Declared before the game and so destroyed after it: the game's data, the map and the result
    // file all live under this path.
    TempDir data;
    TestGameOptions o;
    o.dataDir = data.path();
    TestGame g(o);
    g.engine().settings().set("is_debug", "1");
    std::string result = data.path() + "/r.json";
    g.engine().settings().set("result_json", result);
    EXPECT_TRUE(g.boot());
    SongEntity::getInstance().overrideFile = writeDeathMap(data.path());
    EXPECT_TRUE(g.runUntil([] { return MainLayerScript::s_instance() != nullptr; }, 900));
    g.frames(5);
    DebugPanelScript* panel = DebugPanelScript::s_instance();
    EXPECT_NE(panel, nullptr);
    // ASSERT_NE can't be used in a function that returns a value, so a null panel is handled by
    // hand. The null JSON returned here stops the test at its is_null check.
    if (!panel) return {};
    if (switchInvincibilityOn) {
        pointer(g, PointerEvent::Down, {-250, 650});
        pointer(g, PointerEvent::Move, {-100, 650});
        pointer(g, PointerEvent::Up, {-100, 650});
        g.frames(1);
        EXPECT_TRUE(panel->isShown());
        Vec2 at = centreOf(panel->gameObject()->find("panel/btn_wudi"));
        pointer(g, PointerEvent::Down, at);
        pointer(g, PointerEvent::Up, at);
        g.frames(1);
        EXPECT_TRUE(panel->isWuDi) << "switched on by the tap";
        Vec2 close = centreOf(panel->gameObject()->find("panel/btn_close"));
        pointer(g, PointerEvent::Down, close);
        pointer(g, PointerEvent::Up, close);
        g.frames(1);
        EXPECT_FALSE(panel->isShown());
    }
    RunLauncher launcher(1001, 0, true);
    Autopilot pilot(Autopilot::Mode::Taps);
    Engine& engine = g.engine();
    engine.addFrameHook([&] {
        pilot.tick(engine);
        launcher.tick(engine);
    });
    // At 60 fps this allows one minute, three times the map's 20 s, and ends early once the result
    // file has content.
    g.runUntil([&] { return !readAll(result).empty(); }, 60 * 60);
    std::string line = readAll(result);
    return line.empty() ? nlohmann::json{} : nlohmann::json::parse(line.substr(0, line.find('\n')));
}

}  // namespace

// The run without invincibility is the control: it must fail with curBlood at 0, or surviving the
// same map in the second run would prove nothing.
TEST(TesterPanelRun, InvincibilitySwitchedOnByPointerAloneCarriesTheCarThroughADeathMap) {
    nlohmann::json without = playDeathMap(false);
    ASSERT_FALSE(without.is_null());
    EXPECT_FALSE(without["isSuccess"].get<bool>()) << without.dump();
    EXPECT_EQ(without["curBlood"], 0) << without.dump();

    nlohmann::json with = playDeathMap(true);
    ASSERT_FALSE(with.is_null());
    EXPECT_TRUE(with["isSuccess"].get<bool>()) << with.dump();
    EXPECT_GT(with["curBlood"].get<int>(), 0) << with.dump();
}
