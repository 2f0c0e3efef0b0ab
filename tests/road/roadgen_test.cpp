// The road generator: the road's shape from the map's curve cues, and the
// template it writes, loaded the way a run loads it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "BeatMap.h"
#include "RoadBuilder.h"
#include "RoadFixture.h"
#include "SongVariant.h"
#include "gameplay/GameItemScript.h"
#include "gameplay/SceneTint.h"
#include "platform/core/Log.h"
#include "platform/path/BezierPath.h"
#include "platform/path/RoadMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MusicGlow.h"

using namespace bw;
using namespace bw::test;

namespace {

// One beat-map row in short: ms is in milliseconds, and an empty other means the row gets no Other
// key at all.
struct El {
    int type;
    double ms;
    std::string other = "";
};

// Builds JSON rows and sends them through the real parser. Index is the place in the list, counted
// from 0, so the numbers in object names and warnings below can be read off the list. A failed
// parse is recorded and yields an empty map, so the caller can go on.
roadgen::BeatMap mapOf(const std::vector<El>& els) {
    nlohmann::json rows = nlohmann::json::array();
    int i = 0;
    for (const El& e : els) {
        nlohmann::json r = {{"Index", i++}, {"Time", e.ms}, {"Type", e.type}, {"Pos_x", 0}, {"Pos_y", 0}};
        if (!e.other.empty()) r["Other"] = e.other;
        rows.push_back(r);
    }
    std::string why;
    auto map = roadgen::parseBeatMap(rows, &why);
    EXPECT_TRUE(map) << why;
    return map ? *map : roadgen::BeatMap{};
}

// A small map with one of everything the road carries; the song is 22 s long.
const std::vector<El> kSmallMap = {
    {1, 1000},
    {18, 2000, "3"},
    {17, 3000},
    {4, 5000, "7000"},
    {6, 9000},
    {5, 10000},
    {18, 11000, "2"},
    {19, 14000},
    {20, 15000, "1_2_3"},
    {20, 18000, "end"},
    {7, 19000, "20000_2"},
    {1, 21000},
};

// Degrees away from +z, positive towards +x: (1, 0, 1) gives 45.
float yawOf(Vec3 dir) { return std::atan2(dir.x, dir.z) * 180 / kPi; }

// Calls fn on a node before its children, so a callback sees parents first; it must not add or
// remove children, because the loop goes by index.
void visit(GameObject* o, const std::function<void(GameObject*)>& fn) {
    fn(o);
    for (int i = 0; i < o->childCount(); ++i) visit(o->child(i), fn);
}

// Gathers the tagged nodes of the tree, root included. A multimap keeps repeated tags, so count()
// can prove that a tag occurs once, and it sorts by tag, which lets two roads be walked side by
// side.
std::multimap<std::string, GameObject*> byTag(GameObject* root) {
    std::multimap<std::string, GameObject*> out;
    visit(root, [&](GameObject* o) {
        if (o->tag() != "Untagged") out.emplace(o->tag(), o);
    });
    return out;
}

// Goes through the written text rather than building JSON directly, so the tests load what
// writeTemplate would put into a file.
nlohmann::json asJson(const roadgen::Node& n) { return nlohmann::json::parse(roadgen::writeTemplate(n)); }

}  // namespace

TEST(RoadLayout, AStraightRoadIsAsLongAsTheSongAtEightyUnitsASecond) {
    for (double all : {1.0, 22.0, 95.5, 181.0}) {
        roadgen::RoadLayout l = roadgen::RoadLayout::build(all, {});
        EXPECT_NEAR(l.length(), all * 80, 2e-3) << all;
        roadgen::Pose p = l.poseAt(all / 2);
        EXPECT_NEAR(p.pos.x, 0, 1e-4);
        EXPECT_NEAR(p.pos.z, all * 40, 2e-3);
        EXPECT_TRUE(l.turns().empty());
    }
}

// A cue is a time in seconds and a code: here 4 asks for 24 degrees right, 1 for 12 left, and 0
// adds no turn, so five cues give four turns. The heading runs 0, 24, 0, 24 and ends at 24 - 12 =
// 12.
TEST(RoadLayout, CurveCuesBendTheRoadGentlyAndItStaysAlongPlusZ) {
    // Right 24 three times: the second would take the road 48 degrees off +z, so it turns left.
    roadgen::RoadLayout l = roadgen::RoadLayout::build(40, {{5, 4}, {10, 4}, {15, 4}, {20, 0}, {25, 1}});
    EXPECT_NEAR(l.length(), 40 * 80, 2e-3);
    ASSERT_EQ(l.turns().size(), 4u);
    EXPECT_DOUBLE_EQ(l.turns()[0].degrees, 24);
    EXPECT_DOUBLE_EQ(l.turns()[1].degrees, -24);
    EXPECT_DOUBLE_EQ(l.turns()[2].degrees, 24);
    EXPECT_DOUBLE_EQ(l.turns()[3].degrees, -12);
    EXPECT_NEAR(l.endHeading(), 12, 1e-9);
    auto heading = [&](double t) { return yawOf(l.poseAt(t).rot.rotate({0, 0, 1})); };
    // Straight before the first cue and between turns; each turn takes 2 s.
    EXPECT_NEAR(l.poseAt(4.9).pos.x, 0, 1e-3);
    EXPECT_NEAR(heading(4.9), 0, 0.05);
    // Halfway through the turn from 5 s to 7 s the heading is half of 24; the tolerance is looser
    // because the road is still bending there.
    EXPECT_NEAR(heading(6), 12, 0.6);
    EXPECT_NEAR(heading(8), 24, 0.05);
    EXPECT_NEAR(heading(12.5), 0, 0.05);
    EXPECT_NEAR(heading(17.5), 24, 0.05);
    EXPECT_NEAR(heading(39), 12, 0.05);
    // A step of 0.25 is exact in binary, so the loop reaches t = 40 and checks the end too.
    for (double t = 0; t <= 40; t += 0.25) {
        EXPECT_LE(std::fabs(heading(t)), 40) << t;
        // Time keeps its share of the length through the bends.
        EXPECT_NEAR(l.distanceAt(t), t * 80, 2e-3);
    }
}

TEST(RoadLayout, ATurnEndsWhereTheNextCueOrTheLastSecondComes) {
    roadgen::RoadLayout l = roadgen::RoadLayout::build(10, {{2, 3}, {3, 1}, {8.5, 4}, {9.8, 2}});
    // 2 s -> 3 s is cut short by the next cue; 8.5 s may only run to 9 s; 9.8 s has no room.
    ASSERT_EQ(l.turns().size(), 3u);
    // A shortened turn still makes its full angle: 12 degrees within 1 s, and 24 within the half
    // second from 8.5 s to 9 s.
    EXPECT_NEAR(l.endHeading(), 12 - 12 + 24, 1e-9);
    auto heading = [&](double t) { return yawOf(l.poseAt(t).rot.rotate({0, 0, 1})); };
    EXPECT_NEAR(heading(3), 12, 0.05);
    EXPECT_NEAR(heading(9), 24, 0.05);
    EXPECT_NEAR(heading(9.9), 24, 0.05);
}

TEST(RoadGenerator, TriggersStandAtTheirElementsOnTheRoadTheGameLoads) {
    roadgen::BeatMap map = mapOf(kSmallMap);
    ASSERT_DOUBLE_EQ(map.songAllTime(), 22);
    roadgen::RoadLayout layout = roadgen::layoutFor(map);
    roadgen::RoadBuild build = roadgen::buildRoad(map, layout, 4242, 2, roadgen::RoadDetail::High);
    EXPECT_TRUE(build.warnings.empty());

    RoadFixture f;
    // The loaded road turns a time into a share of this length, so it must equal the map's 22 s or
    // the positions below would shift.
    f.level().songAllTime = 22;
    LogCapture log;
    GameRoadScript* road = f.addRoad(asJson(build.root));
    EXPECT_EQ(log.count("template "), 0) << "every component and field is known";
    EXPECT_NEAR(road->pathLength(), 22 * 80, 5e-3);

    auto tags = byTag(road->gameObject());
    // The times come from kSmallMap: 3, 5, 9 and 14 s are the elements' own. The spiral runs from
    // 5 s to its Other of 7000 ms, and its tunnel starts half a second earlier, at 4.5, and ends
    // half a second later, at 7.5.
    struct Want {
        const char* tag;
        float time;
    } wants[] = {{"Police", 3},         {"LuoXuanStart", 5},    {"OpenDoor", 9},    {"Portal", 14},
                 {"SuiDaoStart", 4.5f}, {"SuiDaoEffect", 4.5f}, {"SuiDaoEnd", 7.5f}};
    // The total of seven, together with a count of one for each wanted tag, rules out any further
    // tagged node.
    EXPECT_EQ(tags.size(), std::size(wants));
    for (const Want& w : wants) {
        SCOPED_TRACE(w.tag);
        ASSERT_EQ(tags.count(w.tag), 1u);
        GameObject* o = tags.find(w.tag)->second;
        // The wanted place comes from the loaded road, not from the layout, so the generator and
        // the game's own time mapping have to agree.
        Vec3 at = o->transform().position(), want = road->getRoadPos(w.time);
        EXPECT_NEAR((at - want).length(), 0, 5e-3);
        EXPECT_NEAR(dot(o->transform().forward(), road->getRoadRotate(w.time).rotate({0, 0, 1})), 1, 1e-5);
        auto* box = o->getComponent<BoxCollider>();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isTrigger);
        EXPECT_GE(box->size.x, 10) << "spans the road";
    }
    // The road bends at the map's curve cues (after 2 s, and back after 11 s).
    EXPECT_NEAR(road->getRoadPos(1.9f).x, 0, 1e-3);
    EXPECT_GT(road->getRoadPos(9).x, 5);
    // The names end in the element's Index: 5 is the row at 10 s, 3 the spiral at 5 s and 10 the
    // row at 19 s.
    EXPECT_NE(road->gameObject()->find("Gates/GongDoor5"), nullptr);
    EXPECT_NE(road->gameObject()->find("Spirals/LuoXuan3"), nullptr);
    EXPECT_NE(road->gameObject()->find("Spirals/LuoXuanLine10"), nullptr);
    EXPECT_NE(road->gameObject()->find("LowClose/BlackTunnel"), nullptr) << "after the portal";

    // The road already tiles its texture as the run wants it: no second sweep at the start.
    f.level().lastBlockTime = 21;
    auto* mesh = road->gameObject()->getComponent<RoadMesh>();
    ASSERT_TRUE(mesh);
    // The version is read before the first frames run, so a rebuild during them would show as a
    // changed number.
    uint64_t built = mesh->version();
    f.frames(2);
    EXPECT_EQ(mesh->version(), built);
    // The wanted tiling is 21 * 80 / 25 = 67.2 repeats, which makes a tile of 1760 / 67.2 = 26.19
    // units.
    EXPECT_NEAR(mesh->tileLength, 22 * 80 / (21 * 80 / 25.0f), 1e-3);
}

TEST(RoadGenerator, TheSpiralDoorAndPortalCarryTheirElements) {
    roadgen::BeatMap map = mapOf(kSmallMap);
    roadgen::RoadLayout layout = roadgen::layoutFor(map);
    RoadFixture f;
    f.level().songAllTime = 22;
    GameRoadScript* road = f.addRoad(asJson(roadgen::buildRoad(map, layout, 1, 1, roadgen::RoadDetail::High).root));
    auto tags = byTag(road->gameObject());
    // The spiral contact reads its start Time and its end time from the element on the collider itself.
    GameObject* spiral = tags.find("LuoXuanStart")->second;
    auto* item = spiral->getComponent<GameItemScript>();
    ASSERT_TRUE(item && item->gameItemData.has());
    EXPECT_EQ(item->gameItemData.blockType, BlockType::LuoXuanRoad);
    EXPECT_FLOAT_EQ(item->gameItemData.songTime(), 5);
    EXPECT_EQ(item->gameItemData.songData->Other, "7000");
    EXPECT_EQ(item->gameItemData.index(), 3);
    // A door's element is on the collider, a portal's on the collider's parent.
    auto* door = tags.find("OpenDoor")->second->getComponent<GameItemScript>();
    ASSERT_TRUE(door);
    EXPECT_EQ(door->gameItemData.blockType, BlockType::OpenDoor);
    GameObject* portal = tags.find("Portal")->second;
    EXPECT_EQ(portal->getComponent<GameItemScript>(), nullptr);
    auto* portalItem = portal->parent()->getComponent<GameItemScript>();
    ASSERT_TRUE(portalItem);
    EXPECT_FLOAT_EQ(portalItem->gameItemData.songTime(), 14);
    // The other triggers carry nothing.
    for (const char* tag : {"Police", "SuiDaoStart", "SuiDaoEnd", "SuiDaoEffect"})
        EXPECT_EQ(tags.find(tag)->second->getComponent<GameItemScript>(), nullptr) << tag;
}

TEST(RoadGenerator, TheLowRoadKeepsEveryTriggerWithLessAroundThem) {
    roadgen::BeatMap map = mapOf(kSmallMap);
    roadgen::RoadLayout layout = roadgen::layoutFor(map);
    roadgen::RoadBuild high = roadgen::buildRoad(map, layout, 7, 3, roadgen::RoadDetail::High);
    roadgen::RoadBuild low = roadgen::buildRoad(map, layout, 7, 3, roadgen::RoadDetail::Low);
    EXPECT_EQ(high.root.name, "curvedRoad7");
    EXPECT_EQ(low.root.name, "curvedRoadLow7");
    // Doubling the low count asks for fewer than half the nodes of the high road.
    EXPECT_LT(low.root.count() * 2, high.root.count());

    RoadFixture f;
    f.level().songAllTime = 22;
    GameObject* hi = f.make(asJson(high.root));
    GameObject* lo = f.make(asJson(low.root));
    auto hiTags = byTag(hi), loTags = byTag(lo);
    ASSERT_EQ(hiTags.size(), loTags.size());
    // Walks both maps in step, which works because they are sorted by tag; the ASSERT on equal
    // sizes above keeps b from running past its end.
    for (auto a = hiTags.begin(), b = loTags.begin(); a != hiTags.end(); ++a, ++b) {
        EXPECT_EQ(a->first, b->first);
        EXPECT_NEAR((a->second->transform().position() - b->second->transform().position()).length(), 0, 1e-4);
    }
    EXPECT_EQ(lo->find("Rhythm"), nullptr);
    EXPECT_EQ(lo->find("LowClose"), nullptr);
    EXPECT_NE(lo->find("RoadLine/lines"), nullptr);
    EXPECT_NE(hi->find("Rhythm"), nullptr);
}

TEST(RoadGenerator, MapProblemsAreReportedAndTheRoadStillBuilt) {
    // Three bad elements in map order: curve code 7 is not accepted, the spiral would end at 2 s,
    // before its start at 3 s, and x is not a number.
    roadgen::BeatMap map = mapOf({{18, 1000, "7"}, {4, 3000, "2000"}, {7, 4000, "x_1"}, {1, 6000}});
    roadgen::RoadLayout layout = roadgen::layoutFor(map);
    EXPECT_TRUE(layout.turns().empty());
    roadgen::RoadBuild b = roadgen::buildRoad(map, layout, 1, 1, roadgen::RoadDetail::High);
    ASSERT_EQ(b.warnings.size(), 3u);
    EXPECT_NE(b.warnings[0].find("Curve Index 0"), std::string::npos) << b.warnings[0];
    EXPECT_NE(b.warnings[1].find("LuoXuanRoad Index 1"), std::string::npos) << b.warnings[1];
    EXPECT_NE(b.warnings[2].find("LuoXuanLine Index 2"), std::string::npos) << b.warnings[2];
    // The spiral's trigger is still there (with its element); its tunnel is not.
    RoadFixture f;
    GameObject* road = f.make(asJson(b.root));
    auto tags = byTag(road);
    EXPECT_EQ(tags.count("LuoXuanStart"), 1u);
    EXPECT_EQ(tags.count("SuiDaoStart"), 0u);

    std::string why;
    // An object instead of an array, an empty array and a file that cannot be read must each come
    // back as no map.
    EXPECT_FALSE(roadgen::parseBeatMap(nlohmann::json::object(), &why));
    EXPECT_FALSE(roadgen::parseBeatMap(nlohmann::json::array(), &why));
    EXPECT_FALSE(roadgen::readBeatMap("/nonexistent/map.json", &why));
}

TEST(RoadGenerator, SongsOfOneSceneTakeItsLooksInTableOrder) {
    nlohmann::json rows = nlohmann::json::parse(R"([
        {"song_id": 11, "scene": 2}, {"song_id": 12, "scene": 5}, {"song_id": 13, "scene": 2},
        {"song_id": 14}, {"song_id": "x", "scene": 2}, {"song_id": 15, "scene": 2}, {"song_id": 16, "scene": 1}])");
    // Songs 11, 13 and 15 share scene 2 and take looks 0, 1 and 2; the row whose id is text uses
    // up no look. Song 14 has no scene and counts as scene 1, so song 16 gets look 1.
    const std::map<int, int> want = {{11, 0}, {12, 0}, {13, 1}, {14, 0}, {15, 2}, {16, 1}};
    EXPECT_EQ(roadgen::songVariants(rows), want);
    // Every look of a scene is its own, and the first is the scene as it is.
    EXPECT_TRUE(roadgen::songVariant(0).tint == (Color{1, 1, 1, 1}));
    for (int a = 0; a < roadgen::kVariants; ++a)
        for (int b = a + 1; b < roadgen::kVariants; ++b) {
            EXPECT_FALSE(roadgen::songVariant(a).tint == roadgen::songVariant(b).tint) << a << " " << b;
            EXPECT_FALSE(roadgen::lampColor(roadgen::paletteOf(3), a) == roadgen::lampColor(roadgen::paletteOf(3), b));
        }
}

// The high road wears its asphalt picture, glowing markings and gloss, and its lamp heads
// pulse with the music; the light road keeps the picture only. A later song of a scene
// tints the world; the first does not.
TEST(RoadGenerator, TheRoadWearsItsPictureAndALaterSongOfASceneItsTint) {
    roadgen::BeatMap map = mapOf(kSmallMap);
    roadgen::RoadLayout layout = roadgen::layoutFor(map);
    RoadFixture f;
    f.level().songAllTime = 22;
    // rich follows the detail and tinted follows the variant, so the four cases show that neither
    // affects the other.
    struct Case {
        roadgen::RoadDetail detail;
        int variant;
        bool rich, tinted;
    } cases[] = {{roadgen::RoadDetail::High, 0, true, false},
                 {roadgen::RoadDetail::Low, 0, false, false},
                 {roadgen::RoadDetail::High, 2, true, true},
                 {roadgen::RoadDetail::Low, 2, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rich ? "high" : "low") + " look " + std::to_string(c.variant));
        LogCapture log;
        GameObject* road = f.make(asJson(roadgen::buildRoad(map, layout, 7, 3, c.detail, c.variant).root));
        ASSERT_NE(road, nullptr);
        EXPECT_EQ(log.count("template "), 0);
        MeshRenderer* mr = road->getComponent<MeshRenderer>();
        ASSERT_NE(mr, nullptr);
        EXPECT_EQ(mr->texture, "Textures/world/road");
        EXPECT_EQ(mr->emissionMap.empty(), !c.rich);
        EXPECT_EQ(mr->sheen > 0, c.rich);
        EXPECT_EQ(road->getComponent<SceneTint>() != nullptr, c.tinted);
        GameObject* bulb = road->find("Decor/lamp0/bulbL");
        EXPECT_EQ(bulb != nullptr, c.rich);
        // The low road has no bulb, so these checks run for the high cases alone; the colour
        // depends on the variant as well as on scene 3's palette.
        if (bulb) {
            EXPECT_NE(bulb->getComponent<MusicGlow>(), nullptr);
            EXPECT_TRUE(bulb->getComponent<MeshRenderer>()->color ==
                        roadgen::lampColor(roadgen::paletteOf(3), c.variant));
        }
        GameObject::destroy(road);
        f.frames(1);
    }
}
