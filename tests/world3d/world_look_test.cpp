// The run's world drawn in a real window and read back: each scene has a sky
// of its own, the road shows its painted lanes in the lower part of a run
// frame, two songs of one scene do not look alike (and keep their look through
// a glass barrier's colour scheme), and the lamps along the road pulse with the
// music of a real run. Needs a display (run under Xvfb where there is none);
// skipped otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "boot/GameBoot.h"
#include "boot/GameComponents.h"
#include "frame/Game.h"
#include "gameplay/GameLayer.h"
#include "gameplay/SceneTint.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/path/RoadMesh.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MusicGlow.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/SkyBackdrop.h"
#include "support/TestGame.h"

using namespace bw;

namespace {

constexpr int kW = 720, kH = 1560;

using Rgb = std::array<double, 3>;

nlohmann::json songTable() {
    std::ifstream in(std::string(BW_SOURCE_DIR) + "/assets/datas/songlist_uitest.json");
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str());
}

double distance(const Rgb& a, const Rgb& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

class WorldLook : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        GameOptions o;
        o.engine.headless = false;
        o.engine.width = kW;
        o.engine.height = kH;
        o.engine.dataDir = data_.path();
        std::string err;
        auto backend = makeWindowBackend(o.engine, &err);
        if (!backend) GTEST_SKIP() << "no display: " << err;
        window_ = static_cast<SdlBackend*>(backend.get());
        game_ = std::make_unique<Game>(o, std::move(backend));
        registerGameComponents();
    }

    // Scene n with a camera behind the road's start, as the run's camera stands, taking the scene's sky and fog.
    GameObject* stage(int scene) {
        GameObject* root = GameObject::create("stage");
        GameObject* world = instantiate("Prefabs/Scenes/scene" + std::to_string(scene), root);
        EXPECT_NE(world, nullptr) << "scene " << scene;
        GameObject* cam = GameObject::create("cam", root);
        cam->transform().setPosition({0, 4, 12});
        cam->transform().setRotation(Quat::euler({10, 0, 0}));
        Camera* c = cam->addComponent<Camera>();
        c->fov = 60;
        c->farPlane = 600;
        if (GameObject* skyFog = world ? world->find("SkyFog") : nullptr)
            if (Camera* look = skyFog->getComponent<Camera>()) {
                c->clearColor = look->clearColor;
                c->fog = look->fog;
                c->fogColor = look->fogColor;
                c->fogStart = look->fogStart;
                c->fogEnd = look->fogEnd;
            }
        return root;
    }

    GameObject* road(const std::string& folder, int song, GameObject* under) {
        GameObject* r = instantiate("Prefabs/" + folder + "/" + std::to_string(song), under);
        if (RoadMesh* mesh = r ? r->getComponentInChildren<RoadMesh>(true) : nullptr) mesh->rebuild();
        return r;
    }

    std::vector<unsigned char> frame(int steps = 3) {
        for (int i = 0; i < steps; ++i) game_->step();
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(window_->renderer().lastFrame(rgba, w, h));
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        return rgba;
    }

    static Rgb mean(const std::vector<unsigned char>& f, int y0, int y1) {
        Rgb sum{0, 0, 0};
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < kW; ++x)
                for (int k = 0; k < 3; ++k) sum[k] += f[(static_cast<size_t>(y) * kW + x) * 4 + k];
        double n = static_cast<double>(y1 - y0) * kW;
        return {sum[0] / n, sum[1] / n, sum[2] / n};
    }

    // Rows, every 20 pixels from y0 to y1, that cross at least `strokes` painted strokes: pixels well
    // brighter than the row's middle value that are not one of the run's glows.
    static int rowsWithLanes(const std::vector<unsigned char>& f, int y0, int y1, int strokes = 2) {
        int rows = 0;
        for (int y = y0; y < y1; y += 20) {
            std::vector<int> row(kW);
            for (int x = 0; x < kW; ++x) row[static_cast<size_t>(x)] = luma(f, x, y);
            std::vector<int> sorted = row;
            std::nth_element(sorted.begin(), sorted.begin() + kW / 2, sorted.end());
            const int median = sorted[kW / 2];
            int seen = 0;
            bool in = false;
            for (int x = 0; x < kW; ++x) {
                const unsigned char* p = &f[(static_cast<size_t>(y) * kW + x) * 4];
                int r = p[0], g = p[1], b = p[2];
                bool glow = (g > r + 60 && b > r + 60) || (r > g + 100 && b > g + 60);  // cyan trails, pink edge lines
                bool paint = row[static_cast<size_t>(x)] > median + 35 && !glow;
                if (paint && !in) ++seen;
                in = paint;
            }
            if (seen >= strokes) ++rows;
        }
        return rows;
    }

    static int luma(const std::vector<unsigned char>& f, int x, int y) {
        const unsigned char* p = &f[(static_cast<size_t>(y) * kW + x) * 4];
        return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
    }

    test::TempDir data_;
    std::unique_ptr<Game> game_;
    SdlBackend* window_ = nullptr;
};

TEST_F(WorldLook, EachOfTheSixScenesHasASkyOfItsOwn) {
    std::vector<Rgb> skies;
    for (int n = 1; n <= 6; ++n) {
        GameObject* s = stage(n);
        skies.push_back(mean(frame(), 0, kH / 4));
        GameObject::destroy(s);
        game_->step();
    }
    for (size_t a = 0; a < skies.size(); ++a)
        for (size_t b = a + 1; b < skies.size(); ++b)
            EXPECT_GT(distance(skies[a], skies[b]), 20)
                << "scenes " << a + 1 << " and " << b + 1 << " have nearly the same sky";
}

// Both variants of a road as its template lays it, seen from behind its start: the lane
// lines and kerb stripes stand out of the asphalt in several strokes across the rows looked at.
TEST_F(WorldLook, TheRoadShowsItsLanesInTheLowerPartOfTheFrame) {
    for (const char* folder : {"curvedRoad", "curvedRoadLow"}) {
        SCOPED_TRACE(folder);
        GameObject* s = stage(1);
        ASSERT_NE(road(folder, 1001, s), nullptr);
        std::vector<unsigned char> f = frame();
        game_->engine().saveScreenshot(std::string(BW_BINARY_DIR) + "/world_look_" + folder + ".png");
        EXPECT_GE(rowsWithLanes(f, kH * 62 / 100, kH * 95 / 100), 10)
            << "of 26 rows of the road, too few show painted lanes";
        GameObject::destroy(s);
        game_->step();
    }
}

// The first two songs of the table that share a scene: the second wears a tint,
// keeps it when a colour scheme puts the scene's own sky and road back, and looks unlike the first.
TEST_F(WorldLook, TwoSongsOfOneSceneLookUnalikeThroughAColourScheme) {
    std::map<int, int> firstOfScene;
    int scene = 0, first = 0, second = 0;
    for (const auto& row : songTable()) {
        int id = row.at("song_id").get<int>(), sc = row.value("scene", 1);
        if (!firstOfScene.count(sc)) {
            firstOfScene[sc] = id;
        } else if (!second) {
            scene = sc, first = firstOfScene[sc], second = id;
        }
    }
    ASSERT_NE(second, 0) << "no two songs share a scene";
    SCOPED_TRACE("scene " + std::to_string(scene) + ", songs " + std::to_string(first) + " and " +
                 std::to_string(second));

    GameObject* s = stage(scene);
    GameObject* plain = road("curvedRoad", first, s);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getComponent<SceneTint>(), nullptr) << "the first song sees the scene as it is";
    Rgb plainSky = mean(frame(), 0, kH / 4);
    Color plainRoad = plain->getComponent<MeshRenderer>()->color;
    GameObject::destroy(s);
    game_->step();

    s = stage(scene);
    GameObject* tinted = road("curvedRoad", second, s);
    ASSERT_NE(tinted, nullptr);
    ASSERT_NE(tinted->getComponent<SceneTint>(), nullptr);
    Rgb tintedSky = mean(frame(), 0, kH / 4);
    EXPECT_GT(distance(plainSky, tintedSky), 8) << "the second song's sky is its own";
    MeshRenderer* roadMesh = tinted->getComponent<MeshRenderer>();
    Color tintedRoad = roadMesh->color;
    EXPECT_FALSE(tintedRoad == plainRoad) << "and so is its road";

    // A barrier's scheme 1 swaps the scene's own sky and road material back in.
    SkyBackdrop* sky = SkyBackdrop::sceneSky();
    ASSERT_NE(sky, nullptr);
    SkyLook before = sky->look;
    ASSERT_TRUE(sky->setMaterial("Materials/SkyBox/Sky/" + std::to_string(scene) + "_1"));
    ASSERT_TRUE(roadMesh->setMaterial("Materials/road/" + std::to_string(scene) + "_1"));
    Rgb afterScheme = mean(frame(), 0, kH / 4);
    EXPECT_TRUE(sky->look == before) << "the tint is back on the sky";
    EXPECT_TRUE(roadMesh->color == tintedRoad) << "and on the road";
    EXPECT_LT(distance(afterScheme, tintedSky), 3);
    GameObject::destroy(s);
    game_->step();
}

// A real run under the autopilot: the lamp heads rest near their base glow between
// the beats and flare well above it on them, and below the car the road shows its
// painted lanes (neutral strokes brighter than the asphalt; the car's trails are
// cyan and not counted).
TEST_F(WorldLook, ARunShowsItsLanesAndItsLampsPulseWithTheMusic) {
    game_.reset();
    GameOptions o;
    o.engine.headless = false;
    o.engine.width = kW;
    o.engine.height = kH;
    o.engine.dataDir = data_.path();
    o.songId = 1001;
    o.autoplay = "full";
    std::string err;
    auto backend = makeWindowBackend(o.engine, &err);
    ASSERT_TRUE(backend) << err;
    window_ = static_cast<SdlBackend*>(backend.get());
    game_ = std::make_unique<Game>(o, std::move(backend));
    // Smoothed edges, as a graphics card draws them: on the test display's software GL the
    // game would leave the thin far lane dashes aliased, which is not what this looks for.
    game_->engine().settings().set("world_msaa", "on");
    ASSERT_TRUE(bootGame(*game_));
    auto gaming = [] {
        GameLayer* g = GameLayer::s_instance();
        return g && g->gameState == Consts::GameState::Gaming;
    };
    for (int i = 0; i < 6000 && !gaming(); ++i) game_->step();
    ASSERT_TRUE(gaming()) << "the run did not start";
    GameObject* road = GameLayer::s_instance()->obj_road.get();
    ASSERT_NE(road, nullptr);
    GameObject* bulb = road->find("Decor/lamp0/bulbL");
    ASSERT_NE(bulb, nullptr);
    MusicGlow* glow = bulb->getComponent<MusicGlow>();
    MeshRenderer* head = bulb->getComponent<MeshRenderer>();
    ASSERT_TRUE(glow && head);
    float quietest = 2, loudest = -1;
    int bestRows = 0;
    for (int i = 1; i <= 240; ++i) {
        game_->step();
        quietest = std::min(quietest, head->emission);
        loudest = std::max(loudest, head->emission);
        if (i % 40 == 0) bestRows = std::max(bestRows, rowsWithLanes(frame(1), kH * 80 / 100, kH * 97 / 100, 3));
    }
    EXPECT_LT(quietest, glow->base + 0.1f) << "between the beats the heads rest near their base";
    EXPECT_GE(quietest, glow->base - 0.001f);
    EXPECT_GT(loudest, glow->base + 0.3f) << "on a beat they flare";
    EXPECT_GE(bestRows, 8) << "of 14 rows of road below the car, too few show painted lanes";
}

}  // namespace
