// The road's own components: the road-line switch, the rhythm strip, road-line
// culling, the texture tiling, the two placement helpers and the elements the
// road's triggers carry.
#include <gtest/gtest.h>

#include "RoadFixture.h"
#include "gameplay/GameItemScript.h"
#include "gameplay/GetPathBlackTunnel.h"
#include "gameplay/GetPathPoint.h"
#include "gameplay/GetPathRhythm.h"
#include "gameplay/RhythmScript.h"
#include "gameplay/RoadLineScript.h"
#include "gameplay/RoadMaterialScript.h"
#include "platform/core/Log.h"
#include "platform/path/BezierPath.h"
#include "platform/path/RoadMesh.h"
#include "platform/render/MeshRenderer.h"

using namespace bw;
using namespace bw::test;

namespace {

// Compares axis by axis with a tolerance of 1e-3; EXPECT instead of ASSERT lets y and z still be
// reported when x is wrong.
void expectAt(GameObject* o, Vec3 p, const std::string& what) {
    Vec3 q = o->transform().position();
    EXPECT_NEAR(q.x, p.x, 1e-3) << what;
    EXPECT_NEAR(q.y, p.y, 1e-3) << what;
    EXPECT_NEAR(q.z, p.z, 1e-3) << what;
}

}  // namespace

TEST(RoadLineSwitch, CuesTakeEffectAtTheirTimesOnePerFrameInMapOrder) {
    RoadFixture f;
    GameLayer& gl = f.level();
    // The two cues at 1 s carry opposite values, so taking them in the wrong order would show in
    // isOpen. The Standard element between them must be passed over. The elements have to be set
    // before the switch's first frame, when it collects its cues.
    gl.restItem = {RoadFixture::item(BlockType::RoadLine, 1, "1"), RoadFixture::item(BlockType::Standard, 1),
                   RoadFixture::item(BlockType::RoadLine, 1, "0"), RoadFixture::item(BlockType::RoadLine, 2, "x"),
                   RoadFixture::item(BlockType::RoadLine, 3, "1")};
    GameObject* node = f.make({{"name", "RoadLine"},
                               {"components", {{{"type", "RhythmScript"}, {"obj_lines", "lines"}}}},
                               {"children", {{{"name", "lines"}}}}});
    auto* sw = node->getComponent<RhythmScript>();
    GameObject* lines = node->find("lines");
    ASSERT_TRUE(sw && lines);
    LogCapture log;
    struct Step {
        float passTime;
        bool open;
        size_t left;
    } steps[] = {
        {0.5f, false, 4},                    // collected at start: the four RoadLine cues, the map itself untouched
        {1.0f, true, 3},                     // "1"
        {1.0f, false, 2},                    // the second cue due at 1 s waits for the next frame
        {1.5f, false, 2}, {2.0f, false, 1},  // a bad value keeps the state and is used up
        {9.0f, true, 0},
    };
    // The clock is set first and then a single frame runs, so a step can use up one cue at most.
    // With 1.0 given twice, the first frame opens on "1" (4 to 3 left) and the second closes on
    // "0" (3 to 2 left).
    for (const Step& s : steps) {
        gl.passTime = s.passTime;
        f.frames(1);
        SCOPED_TRACE("passTime " + std::to_string(s.passTime));
        EXPECT_EQ(sw->isOpen, s.open);
        EXPECT_EQ(sw->list.size(), s.left);
        EXPECT_EQ(lines->activeSelf(), s.open) << "the road lines show the state";
    }
    EXPECT_EQ(gl.restItem.size(), 5u);
    EXPECT_EQ(log.count("toast: 类型16 Other配置错误:2"), 1);
    EXPECT_EQ(RhythmScript::s_instance(), sw);
}

// A marker stands at passTime + startPosTime + 0.2 s times its place in the walk: at 10 s that
// gives 11.0, 11.2 and 11.4. The strip counts frames across the phases, so the runs of 14, 1, 15,
// 15 and 30 frames must keep ending on a multiple of 15 after the first.
TEST(RhythmStrip, MarkersRunAheadOfTheCarEveryFifteenthFrameUntilTheSongEnds) {
    RoadFixture f;
    GameLayer& gl = f.level();
    gl.songAllTime = 12;
    GameRoadScript* road = f.addRoad(RoadFixture::pathRoad({{0, 0, 0}, {0, 0, 300}, {40, 0, 700}, {40, 0, 960}}));
    // The template key is spelled GetPathPhythm while the class is GetPathRhythm; changing the key
    // would leave the lookup below without its component.
    GameObject* strip = f.make({{"name", "Rhythm"},
                                {"components", {{{"type", "GetPathPhythm"}, {"startPosTime", 1}}}},
                                {"children",
                                 {{{"name", "a"}},
                                  {{"name", "b"}, {"children", {{{"name", "b1"}}}}},
                                  {{"name", "last"}, {"pos", {7, 7, 7}}}}}});
    auto* script = strip->getComponent<GetPathRhythm>();
    gl.gameState = Consts::GameState::Gaming;
    gl.passTime = 10;
    f.frames(14);
    expectAt(strip->find("a"), {0, 0, 0}, "not before the 15th frame");
    f.frames(1);
    // Depth first below the strip: a, b, b1; the last node stays.
    expectAt(strip->find("a"), road->getRoadPos(11.0f), "first marker");
    expectAt(strip->find("b"), road->getRoadPos(11.2f), "second marker");
    expectAt(strip->find("b/b1"), road->getRoadPos(11.4f), "third marker");
    expectAt(strip->find("last"), {7, 7, 7}, "the last transform");
    EXPECT_TRUE(script->isCanMove);
    // Paused: the 15-frame step comes round but nothing moves.
    gl.gameState = Consts::GameState::Pause;
    // A pass run now would put the first marker at 11.5 s, so finding it still at 11.0 s proves
    // the pause held it back.
    gl.passTime = 10.5f;
    f.frames(15);
    expectAt(strip->find("a"), road->getRoadPos(11.0f), "paused");
    // A marker reaching the song's end places the strip once more, then it rests for good.
    gl.gameState = Consts::GameState::Gaming;
    // Sends the markers to 11.7, 11.9 and 12.1 s. The third lies beyond the 12 s song, which
    // clears isCanMove although this pass is still carried out.
    gl.passTime = 10.7f;
    f.frames(15);
    expectAt(strip->find("b/b1"), road->getRoadPos(12.1f), "the pass that reaches the end");
    EXPECT_FALSE(script->isCanMove);
    // Back at 2 s the markers would lie well inside the song again, yet two full periods of 15
    // frames must not wake the strip.
    gl.passTime = 2;
    f.frames(30);
    expectAt(strip->find("a"), road->getRoadPos(11.7f), "resting");
}

TEST(RoadLineCulling, APieceHidesOnceTheCarIsMoreThanFortyUnitsPast) {
    RoadFixture f;
    GameObject* car = GameObject::create("car", f.levelNode());
    f.level().obj_car = car;
    GameObject* piece =
        f.make({{"name", "line"}, {"pos", {0, 0, 100}}, {"components", {{{"type", "RoadLineScript"}}}}});
    // The piece is at z 100, so these are 40 units before it and exactly 40 past it. The limit
    // itself still counts as visible; 140.01 below is just beyond it.
    for (float z : {60.0f, 140.0f}) {
        car->transform().setPosition({0, 0, z});
        f.frames(1);
        EXPECT_TRUE(piece->activeSelf()) << "car at " << z;
    }
    car->transform().setPosition({0, 0, 140.01f});
    f.frames(1);
    EXPECT_FALSE(piece->activeSelf());
}

TEST(RoadTexture, RepeatsOnceEveryTwentyFiveUnitsOfAStraightSongRoad) {
    RoadFixture f;
    GameLayer& gl = f.level();
    // The repeat count follows lastBlockTime, not songAllTime: 9 * 80 / 25 = 28.8, where 10 s
    // would give 32. Because the two differ here, a mix-up fails.
    gl.lastBlockTime = 9;
    gl.songAllTime = 10;
    // The mesh starts with a tileLength of 25 and must end at 800 / 28.8 = 27.78, so a value still
    // at 25 means the tiling never reached it.
    GameRoadScript* road = f.addRoad({{"name", "road"},
                                      {"components",
                                       {{{"type", "BezierPath"}, {"points", {{0, 0, 0}, {0, 0, 800}}}},
                                        {{"type", "RoadMesh"}, {"tileLength", 25}},
                                        {{"type", "MeshRenderer"}},
                                        {{"type", "RoadMatrialScript"}}}}});
    auto* mesh = road->gameObject()->getComponent<RoadMesh>();
    auto* tiling = road->gameObject()->getComponent<RoadMaterialScript>();
    auto* renderer = road->gameObject()->getComponent<MeshRenderer>();
    f.frames(2);
    EXPECT_FLOAT_EQ(tiling->mainTextureScale.x, 9 * 80 / 25.0f);
    // Applied once, through the mesh: 28.8 repeats over the 800 units of road.
    EXPECT_NEAR(mesh->tileLength, 800 / 28.8f, 1e-3);
    // The largest v coordinate is the number of repeats at the far end, so this checks the built
    // vertices and not just the tileLength field.
    float vMax = 0;
    for (Vec2 uv : mesh->mesh().uvs) vMax = std::max(vMax, uv.y);
    EXPECT_NEAR(vMax, 28.8f, 1e-2);
    // The renderer draws the rebuilt road.
    ASSERT_TRUE(renderer->customMesh);
    EXPECT_EQ(renderer->customMesh->positions.size(), mesh->mesh().positions.size());
}

TEST(PlacementHelpers, AGateStandsAtItsShareOfThePath) {
    RoadFixture f;
    // The path "." has to lead to the holder's BezierPath, as the gates carry none of their own.
    // The share is gongMenTime / songTime: 30 / 40 = 0.75 for the first two, and 90 / 40 = 2.25
    // for the late one, which is held at 1.
    GameObject* holder = f.make(
        {{"name", "asset"},
         {"components", {{{"type", "BezierPath"}, {"points", {{0, 0, 0}, {0, 0, 100}, {100, 0, 200}}}}}},
         {"children",
          {{{"name", "gate"},
            {"components", {{{"type", "GetPathPoint"}, {"path", "."}, {"songTime", 40}, {"gongMenTime", 30}}}}},
           {{"name", "turnedGate"},
            {"components",
             {{{"type", "GetPathPoint"}, {"path", "."}, {"isRotation", true}, {"songTime", 40}, {"gongMenTime", 30}}}}},
           {{"name", "late"},
            {"components", {{{"type", "GetPathPoint"}, {"path", "."}, {"songTime", 40}, {"gongMenTime", 90}}}}}}}});
    auto* path = holder->getComponent<BezierPath>();
    f.frames(1);
    float len = path->length();
    expectAt(holder->find("gate"), path->pointAt(0.75f * len), "gate");
    expectAt(holder->find("turnedGate"), path->pointAt(0.75f * len), "turned gate");
    expectAt(holder->find("late"), path->pointAt(len), "past the end");
    Vec3 fwd = holder->find("turnedGate")->transform().forward();
    Vec3 want = path->rotationAt(0.75f * len).rotate({0, 0, 1});
    EXPECT_NEAR(dot(fwd, want), 1, 1e-4);
    EXPECT_NEAR(holder->find("gate")->transform().forward().z, 1, 1e-6) << "keeps its own rotation";
}

// condition works as a one-shot request: a frame that finds it true lays the bones and clears it.
// Bone 0 is moved by hand to tell a second laying from none, then the flag is set again.
TEST(PlacementHelpers, TunnelBonesAreLaidOncePerSetting) {
    RoadFixture f;
    nlohmann::json bones = nlohmann::json::array();
    // Six bones against a boneCount of 4: four steps make five places, and the sixth bone keeps
    // its position.
    for (int i = 0; i < 6; ++i) bones.push_back({{"name", "bone" + std::to_string(i)}});
    GameObject* holder = f.make({{"name", "asset"},
                                 {"components", {{{"type", "BezierPath"}, {"points", {{0, 0, 0}, {0, 0, 500}}}}}},
                                 {"children",
                                  {{{"name", "tunnel"},
                                    {"components",
                                     {{{"type", "GetPathBlackTunnel"},
                                       {"condition", true},
                                       {"path", "."},
                                       {"songTime", 50},
                                       {"startPosTime", 10},
                                       {"endPosTime", 30},
                                       {"boneCount", 4}}}},
                                    {"children", bones}}}}});
    GameObject* tunnel = holder->find("tunnel");
    auto* helper = tunnel->getComponent<GetPathBlackTunnel>();
    f.frames(1);
    EXPECT_FALSE(helper->condition);
    // 500 units stand for 50 s; bones every (30 - 10) / 4 = 5 s from 10 s on; the last one stays.
    for (int i = 0; i < 5; ++i) expectAt(tunnel->child(i), {0, 0, 100.0f + 50 * i}, "bone " + std::to_string(i));
    expectAt(tunnel->child(5), {0, 0, 0}, "the last bone");
    expectAt(tunnel, {0, 0, 0}, "the tunnel itself");
    tunnel->child(0)->transform().setPosition({1, 2, 3});
    f.frames(1);
    expectAt(tunnel->child(0), {1, 2, 3}, "runs once per setting");
    helper->condition = true;
    f.frames(1);
    expectAt(tunnel->child(0), {0, 0, 100}, "set again");
}

TEST(RoadElements, ATriggerCarriesItsMapElementForTheContactRules) {
    RoadFixture f;
    // Time is in milliseconds and comes out as 12.5 s from both songTime() and the time field;
    // Type 4 becomes BlockType::LuoXuanRoad, and Other stays text.
    GameObject* spiral = f.make(
        {{"name", "LuoXuanStart3"},
         {"tag", "LuoXuanStart"},
         {"components",
          {{{"type", "GameRoadScriptElement"}, {"Index", 3}, {"Time", 12500}, {"Type", 4}, {"Other", "15750"}}}}});
    auto* item = spiral->getComponent<GameItemScript>();
    ASSERT_TRUE(item && item->gameItemData.has());
    EXPECT_EQ(item->gameItemData.blockType, BlockType::LuoXuanRoad);
    EXPECT_FLOAT_EQ(item->gameItemData.songTime(), 12.5f);
    EXPECT_FLOAT_EQ(item->gameItemData.time, 12.5f);
    EXPECT_EQ(item->gameItemData.songData->Other, "15750");
    EXPECT_EQ(item->gameItemData.index(), 3);
    // Like a spawned element it goes a second after its time, not before.
    f.level().passTime = 13.4f;
    // The limit is 12.5 + 1 = 13.5 s, so 13.4 must keep the element and 13.6 must remove it.
    f.frames(1);
    EXPECT_FALSE(spiral->isDestroyed());
    f.level().passTime = 13.6f;
    f.frames(1);
    // Searches by name from the level, because spiral may point to a destroyed object by now.
    EXPECT_EQ(f.levelNode()->find("LuoXuanStart3"), nullptr);
}
