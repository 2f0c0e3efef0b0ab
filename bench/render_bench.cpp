// Frame cost of the window renderer at the reference size 720 x 1560: 400
// mixed primitive meshes, 200 buttons with labels, a road with particles and
// trails, the real home screen, and a real run under the autopilot, with its
// camera's glow (Bloom2) off and on (run with
// --benchmark_enable_random_interleaving=true to alternate the two).
// One iteration is one whole engine frame (update, draw, present); each benchmark
// reports the GL draw calls per frame (draw_calls) and the interface's share of
// them (ui_draw_calls). Needs a display (run under Xvfb on a machine without one); skipped otherwise.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "gameplay/GameLayer.h"
#include "home/MainLayerScript.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/fx/FxComponents.h"
#include "platform/path/PathComponents.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/SdlBackend.h"
#include "platform/ui/UiComponents.h"
#include "util/Bloom2.h"

namespace {

using namespace bw;

EngineOptions windowOptions() {
    EngineOptions o;
    o.headless = false;
    o.width = 720;
    o.height = 1560;
    return o;
}

// A windowed engine, or null (the benchmark is skipped) when there is no display.
std::unique_ptr<Engine> windowEngine(benchmark::State& st) {
    Log::setStderr(false);
    std::string err;
    auto backend = makeWindowBackend(windowOptions(), &err);
    if (!backend) {
        st.SkipWithError(("no display: " + err).c_str());
        return nullptr;
    }
    registerEngineComponents();
    return std::make_unique<Engine>(windowOptions(), std::move(backend));
}

const char* const kMeshes[] = {"cube", "sphere", "cylinder", "quad", "plane"};
const char* const kColours[] = {"#E04040", "#40E040", "#4040E0", "#E0E040", "#40E0E0",
                                "#E040E0", "#F08020", "#8020F0", "#20F080", "#C0C0C0"};

// 400 primitives on a 20 x 20 grid in front of the camera, kinds and colours mixed.
Json meshScene() {
    Json children = Json::array();
    children.push_back({{"name", "cam"},
                        {"pos", {0, 6, -24}},
                        {"rot", {12, 0, 0}},
                        {"components", {{{"type", "Camera"}, {"fov", 60}}}}});
    children.push_back({{"name", "sun"},
                        {"rot", {45, 30, 0}},
                        {"components", {{{"type", "Light"}, {"intensity", 1}, {"ambient", 0.3}}}}});
    for (int i = 0; i < 400; ++i) {
        int gx = i % 20, gz = i / 20;
        std::string kind = kMeshes[i % 5];
        float s = kind == "plane" ? 0.08f : 0.8f;
        children.push_back({{"name", "m" + std::to_string(i)},
                            {"pos", {(gx - 9.5f) * 1.6f, (i % 3) * 0.5f, gz * 1.6f}},
                            {"rot", {i * 7 % 360, i * 13 % 360, 0}},
                            {"scale", {s, s, s}},
                            {"components", {{{"type", "MeshRenderer"}, {"mesh", kind}, {"color", kColours[i % 10]}}}}});
    }
    return {{"name", "world"}, {"children", children}};
}

// 200 buttons, 10 columns by 20 rows, each an image with a label of its own.
Json buttonScene() {
    Json buttons = Json::array();
    for (int i = 0; i < 200; ++i) {
        int col = i % 10, row = i / 10;
        buttons.push_back({{"name", "b" + std::to_string(i)},
                           {"pos", {(col - 4.5f) * 70, (9.5f - row) * 76, 0}},
                           {"components",
                            {{{"type", "Rect"}, {"size", {64, 68}}},
                             {{"type", "Image"}, {"color", kColours[i % 10]}},
                             {{"type", "Button"}}}},
                           {"children",
                            {{{"name", "Text"},
                              {"components",
                               {{{"type", "Rect"}, {"size", {64, 30}}},
                                {{"type", "Text"}, {"text", "B" + std::to_string(i)}, {"fontSize", 22}}}}}}}});
    }
    return {{"name", "ui"},
            {"children",
             {{{"name", "cam"}, {"components", {{{"type", "Camera"}}}}},
              {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", buttons}}}}};
}

// A long textured road, 60 blocks beside it, ten particle systems of 50 and four trails.
Json effectsScene() {
    Json children = Json::array();
    children.push_back({{"name", "cam"},
                        {"pos", {0, 4, -12}},
                        {"rot", {10, 0, 0}},
                        {"components", {{{"type", "Camera"}, {"fov", 60}, {"fog", true}, {"fogEnd", 120}}}}});
    children.push_back({{"name", "sun"}, {"rot", {45, 30, 0}}, {"components", {{{"type", "Light"}}}}});
    children.push_back({{"name", "road"},
                        {"components",
                         {{{"type", "BezierPath"}, {"points", {{0, 0, 0}, {6, 0, 60}, {-6, 0, 120}, {0, 0, 200}}}},
                          {{"type", "RoadMesh"}, {"width", 10}, {"kerbWidth", 0.6}},
                          {{"type", "MeshRenderer"}, {"color", "#606070"}}}}});
    for (int i = 0; i < 60; ++i)
        children.push_back(
            {{"name", "block" + std::to_string(i)},
             {"pos", {(i % 3 - 1) * 3.0f, 0.6f, 4.0f + i * 2.0f}},
             {"components", {{{"type", "MeshRenderer"}, {"mesh", "cube"}, {"color", kColours[i % 10]}}}}});
    for (int i = 0; i < 10; ++i)
        children.push_back({{"name", "fx" + std::to_string(i)},
                            {"pos", {(i % 2 ? 3.0f : -3.0f), 1, 6.0f + i * 6.0f}},
                            {"components",
                             {{{"type", "ParticleSystem"},
                               {"rate", 60},
                               {"lifetime", 0.8},
                               {"startSpeed", 3},
                               {"startSize", 0.4},
                               {"endSize", 0.1},
                               {"maxParticles", 50},
                               {"seed", i + 1}}}}});
    for (int i = 0; i < 4; ++i)
        children.push_back({{"name", "trail" + std::to_string(i)},
                            {"pos", {i - 1.5f, 0.3f, 2.0f}},
                            {"components", {{{"type", "Trail"}, {"time", 1.0}, {"startWidth", 0.4}}}}});
    return {{"name", "run"}, {"children", children}};
}

// GL draw calls per timed frame, all and the interface's alone, and the cameras
// drawn multisampled in the last frame, as counters of the run.
class DrawCallTally {
public:
    DrawCallTally() {
        Engine* engine = Engine::currentOrNull();
        auto* window = engine ? dynamic_cast<SdlBackend*>(&engine->backend()) : nullptr;
        renderer_ = window ? &window->renderer() : nullptr;
    }
    // After each timed frame.
    void count() {
        if (!renderer_) return;
        all_ += static_cast<double>(renderer_->lastDrawCallCount());
        ui_ += renderer_->ui().lastBatchCount();
    }
    void report(benchmark::State& st) const {
        if (!renderer_) return;
        st.counters["draw_calls"] = benchmark::Counter(all_, benchmark::Counter::kAvgIterations);
        st.counters["ui_draw_calls"] = benchmark::Counter(ui_, benchmark::Counter::kAvgIterations);
        st.counters["msaa_cameras"] = static_cast<double>(renderer_->world().lastMultisampledCameraCount());
    }

private:
    GlRenderer* renderer_ = nullptr;
    double all_ = 0, ui_ = 0;
};

// Times whole frames of `step`, counting their draw calls.
template <class Step>
void timeFrames(benchmark::State& st, Step step) {
    DrawCallTally tally;
    for (auto _ : st) {
        step();
        tally.count();
    }
    tally.report(st);
}

void runFrames(benchmark::State& st, Engine& engine) {
    for (int i = 0; i < 5; ++i) engine.step();  // textures uploaded, caches warm
    timeFrames(st, [&] { engine.step(); });
}

void BM_Frame_400Meshes(benchmark::State& st) {
    auto engine = windowEngine(st);
    if (!engine) return;
    instantiateJson(meshScene(), nullptr, "bench/meshes");
    runFrames(st, *engine);
}

void BM_Frame_200Buttons(benchmark::State& st) {
    auto engine = windowEngine(st);
    if (!engine) return;
    instantiateJson(buttonScene(), nullptr, "bench/buttons");
    runFrames(st, *engine);
}

void BM_Frame_RoadAndEffects(benchmark::State& st) {
    auto engine = windowEngine(st);
    if (!engine) return;
    registerFxComponents();
    registerPathComponents();
    GameObject* root = instantiateJson(effectsScene(), nullptr, "bench/effects");
    // The trails follow moving heads, so they always have a ribbon to draw.
    std::vector<GameObject*> heads;
    for (int i = 0; i < 4; ++i) heads.push_back(root->find("trail" + std::to_string(i)));
    float t = 0;
    for (int i = 0; i < 60; ++i) engine->step();
    timeFrames(st, [&] {
        t += 1.0f / 60;
        for (size_t i = 0; i < heads.size(); ++i)
            heads[i]->transform().setLocalPosition(
                {static_cast<float>(i) - 1.5f + std::sin(t * 3 + i), 0.3f, 2.0f + std::fmod(t * 20, 30.0f)});
        engine->step();
    });
}

// Boots the real game in a window with `o` in a fresh data folder, steps until `ready`
// holds (at most `maxSteps`), calls `prepare`, settles for `settleSteps` more, then times whole frames.
template <class Ready, class Prepare>
void timeGameFrames(benchmark::State& st, GameOptions o, int maxSteps, Ready ready, const char* notReady,
                    int settleSteps, Prepare prepare) {
    Log::setStderr(false);
    std::string err;
    o.engine = windowOptions();
    auto dir = std::filesystem::temp_directory_path() / ("bw-bench-game-" + std::to_string(std::random_device{}()));
    o.engine.dataDir = dir.string();
    auto backend = makeWindowBackend(o.engine, &err);
    if (!backend) {
        st.SkipWithError(("no display: " + err).c_str());
        return;
    }
    {
        Game game(o, std::move(backend));
        bootGame(game);
        for (int i = 0; i < maxSteps && !ready(); ++i) game.step();
        if (!ready()) st.SkipWithError(notReady);
        prepare();
        for (int i = 0; i < settleSteps; ++i) game.step();
        timeFrames(st, [&] { game.step(); });
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// The real game booted to its home screen in a window.
void BM_Frame_HomeScreen(benchmark::State& st) {
    timeGameFrames(
        st, GameOptions{}, 2000, [] { return MainLayerScript::s_instance() != nullptr; },
        "the home screen did not open", 30, [] {});
}

// A real run of the first shipped song under the autopilot, a few seconds in;
// the first argument switches the run camera's glow on (1) or off (0), the
// second smoothed edges (and with them soft particles) on (1, forced even on a
// software GL) or left to the game's own choice (0: off on a software GL, as the
// low graphics setting has them everywhere).
void BM_Frame_Run(benchmark::State& st) {
    setenv("BEATWAY_WORLD_MSAA", st.range(1) != 0 ? "on" : "auto", 1);
    GameOptions o;
    o.songId = 1001;
    o.autoplay = "full";
    auto gaming = [] {
        GameLayer* g = GameLayer::s_instance();
        return g && g->gameState == Consts::GameState::Gaming;
    };
    bool bloom = st.range(0) != 0;
    bool smooth = st.range(1) != 0;
    auto setBloom = [&st, bloom, smooth] {
        setWorldMultisampling(smooth);
        GameLayer* g = GameLayer::s_instance();
        GameObject* cam = g ? g->mainCamera.get() : nullptr;
        Bloom2* b = cam ? cam->getComponent<Bloom2>() : nullptr;
        if (!b || !b->enabled()) {
            st.SkipWithError("the run camera has no working glow");
            return;
        }
        b->setEnabled(bloom);
    };
    timeGameFrames(st, o, 6000, gaming, "the run did not start", 180, setBloom);
    unsetenv("BEATWAY_WORLD_MSAA");
    st.SetLabel(std::string(bloom ? "bloom on" : "bloom off") + (smooth ? ", msaa forced" : ""));
}

BENCHMARK(BM_Frame_400Meshes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_Frame_200Buttons)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_Frame_RoadAndEffects)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_Frame_HomeScreen)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_Frame_Run)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

}  // namespace
