// The shipped roads and scenes: every catalogue song with a beat map has both
// road templates, each exactly what the generator makes of the map now (so a
// changed map without regenerated roads fails here), and every scene number
// the catalogue uses has its template with the children the run looks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "BeatMap.h"
#include "RoadBuilder.h"
#include "RoadFixture.h"
#include "SceneBuilder.h"
#include "SongVariant.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

using namespace bw;
using namespace bw::test;
namespace fs = std::filesystem;

namespace {

// The source folder is fixed at build time, so the tests find the content whatever directory they
// are started from.
const std::string kRoot = BW_SOURCE_DIR;

// Reads in binary so that line endings are compared as they are on disk. A file that cannot be
// opened gives an empty string, which then fails the comparison with the generated text.
std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

nlohmann::json songTable() { return nlohmann::json::parse(readAll(kRoot + "/assets/datas/songlist_uitest.json")); }

std::string mapFile(const nlohmann::json& row) {
    std::string note = row.at("song_note").get<std::string>();
    return row.value("isHotFixSong", 0) == 1 ? kRoot + "/content/cdn/velkamore/car/" + note + ".json"
                                             : kRoot + "/assets/datas/" + note + ".json";
}

}  // namespace

TEST(RoadContent, EverySongWithABeatMapHasItsRoadsAsTheGeneratorMakesThem) {
    int checked = 0;
    const nlohmann::json table = songTable();
    const std::map<int, int> variants = roadgen::songVariants(table);
    for (const nlohmann::json& row : table) {
        int id = row.at("song_id").get<int>();
        std::string file = mapFile(row);
        if (!fs::exists(file)) continue;  // its map has not been made yet
        SCOPED_TRACE("song " + std::to_string(id));
        std::string why;
        auto map = roadgen::readBeatMap(file, &why);
        ASSERT_TRUE(map) << why;
        roadgen::RoadLayout layout = roadgen::layoutFor(*map);
        for (auto detail : {roadgen::RoadDetail::High, roadgen::RoadDetail::Low}) {
            std::string res = std::string("Prefabs/") + roadgen::roadFolder(detail) + "/" + std::to_string(id);
            std::string want = roadgen::writeTemplate(
                roadgen::buildRoad(*map, layout, id, row.value("scene", 1), detail, variants.at(id)).root);
            EXPECT_TRUE(readAll(kRoot + "/assets/" + res + ".json") == want)
                << res << " is missing or out of date: run tools/roadgen/make-roads.sh";
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(RoadContent, AShippedRoadLoadsAsLongAsItsSong) {
    RoadFixture f;
    for (const nlohmann::json& row : songTable()) {
        std::string file = mapFile(row);
        if (!fs::exists(file)) continue;
        auto map = roadgen::readBeatMap(file, nullptr);
        ASSERT_TRUE(map);
        int id = row.at("song_id").get<int>();
        SCOPED_TRACE("song " + std::to_string(id));
        // The song's length is set before the road script is added, and so is obj_road, the same
        // order that RoadFixture::addRoad keeps.
        f.level().songAllTime = static_cast<float>(map->songAllTime());
        LogCapture log;
        GameObject* road = instantiate("Prefabs/curvedRoad/" + std::to_string(id), f.levelNode());
        ASSERT_TRUE(road);
        f.level().obj_road = road;
        auto* script = road->addComponent<GameRoadScript>();
        // The capture spans loading and attaching the script, so a message about the template from
        // either one fails the test.
        EXPECT_EQ(log.count("template "), 0);
        // The road is 80 units long for each second of song; a 60 s song needs 4800 units.
        EXPECT_NEAR(script->pathLength(), map->songAllTime() * 80, 0.01);
        EXPECT_NE(road->find("RoadLine/lines"), nullptr);
        GameObject::destroy(road);
        f.frames(1);
        return;  // one is enough: the others are the same generator's output
    }
}

TEST(RoadContent, EachSceneHasItsLookAndTheChildrenTheRunUses) {
    // Every scene, not only those the table names now: a song may be moved to any of them.
    std::set<int> scenes;
    for (int n = 1; n <= roadgen::kScenes; ++n) scenes.insert(n);
    for (const nlohmann::json& row : songTable()) EXPECT_TRUE(scenes.count(row.value("scene", 1))) << row.dump();
    RoadFixture f;
    std::set<std::string> horizons;  // each scene's own sky
    for (int n : scenes) {
        SCOPED_TRACE("scene " + std::to_string(n));
        std::string res = "Prefabs/Scenes/scene" + std::to_string(n);
        EXPECT_TRUE(readAll(kRoot + "/assets/" + res + ".json") == roadgen::writeTemplate(roadgen::buildScene(n)))
            << res << " is missing or out of date: run tools/roadgen/make-roads.sh";
        LogCapture log;
        GameObject* scene = instantiate(res, f.levelNode());
        ASSERT_TRUE(scene);
        EXPECT_EQ(log.count("template "), 0);
        EXPECT_TRUE(scene->getComponentInChildren<Light>()) << "a sun";
        for (const char* child : {"Bg/Sky", "Bg/Haze", "Bg/Ground", "Mountains/MountainL", "Mountains/MountainR"})
            EXPECT_NE(scene->find(child), nullptr) << child;
        // The colour schemes a glass barrier switches to are there for this scene too.
        for (int scheme = 1; scheme <= 2; ++scheme)
            for (const char* folder : {"Materials/road/", "Materials/SkyBox/Sky/"}) {
                std::string mat = folder + std::to_string(n) + "_" + std::to_string(scheme);
                EXPECT_TRUE(fs::exists(kRoot + "/assets/" + mat + ".json")) << mat;
            }
        GameObject* band = scene->find("Bg/Sky/band0");
        ASSERT_TRUE(band && band->getComponent<MeshRenderer>());
        Color c = band->getComponent<MeshRenderer>()->color;
        horizons.insert(nlohmann::json({c.r, c.g, c.b}).dump());
    }
    EXPECT_EQ(horizons.size(), scenes.size());
    if (scenes.count(1)) EXPECT_NE(instantiate("Prefabs/Scenes/scene1", f.levelNode())->find("bg4"), nullptr);
    if (scenes.count(2)) EXPECT_NE(instantiate("Prefabs/Scenes/scene2", f.levelNode())->find("tube"), nullptr);
}
