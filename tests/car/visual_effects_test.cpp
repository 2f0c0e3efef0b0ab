// The run's visual effect controllers: colour schemes switched by a glass
// barrier (shipped variants, objects made active later, every kind of
// recolourable object), the music visualiser on the car, the shader ramp and
// the sky change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>

#include "audio/AudioScript.h"
#include "car/CarRun.h"
#include "gameplay/EffectComponents.h"
#include "gameplay/MaterialColor.h"
#include "gameplay/MaterialColorManager.h"
#include "gameplay/MusicVisualization.h"
#include "gameplay/ShaderParamControl.h"
#include "platform/anim/AnimatorFloats.h"
#include "platform/assets/Material.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fx/FxComponents.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/Trail.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkyBackdrop.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiComponents.h"

using namespace bw;
using bw::test::CarRun;

namespace fs = std::filesystem;

namespace {

// A recolourable node built as a template would make it, so its fields are set before it wakes.
GameObject* recolourable(const std::string& components, bool active = true) {
    // The components go between the brackets as they are: JSON objects parted by commas, or an
    // empty string for a node without components.
    std::string text = std::string(R"({"name": "piece", "active": )") + (active ? "true" : "false") +
                       R"(, "components": [)" + components + "]}";
    return instantiateJson(nlohmann::json::parse(text), nullptr, "test");
}

// The extra text follows the first component directly, so it has to begin with a comma.
GameObject* skyNode(const std::string& extra = "") {
    return recolourable(R"({"type": "SkyBackdrop", "top": "#102030"})" + extra);
}

TEST(ColourSchemes, ABarrierSwitchesTheSceneToItsVariantAndObjectsMadeLaterFollow) {
    registerEffectComponents();
    CarRun r;
    // Set before the nodes below are made: with isAddSceneIndex they put the scene in front of the
    // scheme, so scene 3 with scheme 1 asks for 3_1.
    r.level()->sceneId = 3;
    skyNode(R"(, {"type": "MaterialColor", "name": "Sky", "bianSeType": 6, "isAddSceneIndex": true})");
    const std::string road = R"({"type": "MeshRenderer", "color": "#000000"},
        {"type": "MaterialColor", "name": "road", "bianSeType": 0, "isAddSceneIndex": true})";
    GameObject* now = recolourable(road);
    EXPECT_EQ(now->getComponent<MeshRenderer>()->material, "Materials/road/3_1") << "it takes the scheme at once";
    // Built inactive, so it is not awake when the barrier is hit and has to catch up by itself
    // later.
    Ref<GameObject> later(recolourable(road, false));
    Ref<GameObject> gone(recolourable(road));

    r.start();
    // The barrier stands at 1.0 s and its text "2" is the scheme it switches to.
    r.spawn(BlockType::PingZhang, 1.0f, 0, "2");
    // Destroyed after it took the first scheme but before the barrier, so the switch meets an
    // object that is already gone.
    GameObject::destroy(gone.get());
    r.runTo(1.2f);

    EXPECT_EQ(MaterialColorManager::curColor(), 2);
    EXPECT_EQ(now->getComponent<MeshRenderer>()->material, "Materials/road/3_2");
    EXPECT_EQ(SkyBackdrop::sceneSky()->material(), "Materials/SkyBox/Sky/3_2");
    // The material's name alone would not prove a change; the top colour has to leave the #102030
    // the node was made with.
    EXPECT_NE(SkyBackdrop::sceneSky()->look.top, (Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}));
    EXPECT_EQ(MaterialColorManager::list().size(), 3u) << "the destroyed one is forgotten";
    // Waking after the switch, it must take the current scheme 2 and not the first one.
    later->setActive(true);
    EXPECT_EQ(later->getComponent<MeshRenderer>()->material, "Materials/road/3_2");

    // Clearing the game goes back to scheme 1 and empties the list, so the next run does not
    // inherit this one's colours or objects.
    r.level()->clearGame();
    EXPECT_EQ(MaterialColorManager::curColor(), 1);
    EXPECT_TRUE(MaterialColorManager::list().empty());
}

// Every scheme a shipped map's barriers name has the road's and the sky's variant in the
// song's scene, and scheme 1 is the scene's own look, so a run starts as it always did.
TEST(ColourSchemes, EveryShippedBarrierSchemeHasItsVariantsAndSchemeOneIsTheScenesLook) {
    test::TestGame tg;
    registerEngineComponents();
    registerEffectComponents();
    auto read = [](const std::string& file) {
        std::ifstream in(file);
        // With false as the last argument a missing or broken file gives a discarded value instead
        // of a parse exception.
        return nlohmann::json::parse(in, nullptr, false);
    };
    const std::string assets = std::string(BW_SOURCE_DIR) + "/assets/";
    int checked = 0;
    for (const nlohmann::json& row : read(assets + "datas/songlist_uitest.json")) {
        if (row.value("isHotFixSong", 0) == 1) continue;
        const int scene = row.value("scene", 1);
        const std::string sceneTag = std::to_string(scene) + "_";
        SCOPED_TRACE(row.value("song_note", std::string()));
        // Scheme 1 is put in by hand because a run starts with it even if no barrier names it. The
        // set drops repeats: barriers naming 2, 3 and 2 leave 1, 2 and 3 to look up.
        std::set<std::string> schemes{"1"};
        for (const nlohmann::json& e : read(assets + "datas/" + row.value("song_note", std::string()) + ".json"))
            if (e.value("Type", 0) == static_cast<int>(BlockType::PingZhang)) schemes.insert(e.value("Other", ""));
        for (const std::string& n : schemes) {
            // The name is built the way the components build it: scene 3 and scheme "2" give
            // Materials/road/3_2.
            EXPECT_NE(Material::load("Materials/road/" + sceneTag + n), nullptr) << n;
            EXPECT_NE(Material::load("Materials/SkyBox/Sky/" + sceneTag + n), nullptr) << n;
            // Counts schemes per song, not materials, so each step stands for one road and one sky
            // variant.
            ++checked;
        }
        // The road template belongs to the song while its materials belong to the scene, so songs
        // that share a scene need the same road colour to pass.
        for (const nlohmann::json& c :
             read(assets + "Prefabs/curvedRoad/" + std::to_string(row.value("song_id", 0)) + ".json")["components"])
            if (c.value("type", "") == "MeshRenderer") {
                auto first = Material::load("Materials/road/" + sceneTag + "1");
                // Both are needed: the material must load and must name a colour, or there is
                // nothing to compare below.
                ASSERT_TRUE(first && first->color);
                Color own;
                ASSERT_TRUE(fromJson(c["color"], own));
                EXPECT_EQ(*first->color, own) << "the road's first scheme is its template colour";
            }
        GameObject* world = instantiate("Prefabs/Scenes/scene" + std::to_string(scene));
        ASSERT_NE(world, nullptr);
        GameObject* skyFog = world->find("SkyFog");
        ASSERT_NE(skyFog, nullptr);
        SkyBackdrop* sky = skyFog->getComponent<SkyBackdrop>();
        ASSERT_NE(sky, nullptr);
        // A copy, taken before the material is applied, because setMaterial writes into the sky's
        // own look.
        SkyLook own = sky->look;
        ASSERT_TRUE(sky->setMaterial("Materials/SkyBox/Sky/" + sceneTag + "1"));
        // The whole look is compared, so a scheme 1 material has to match the scene in each field
        // that takes part, not just in its colours.
        EXPECT_EQ(sky->look, own);
        GameObject::destroy(world);
        tg.frames(1);
    }
    // Keeps the test from passing on a song list that yields little or nothing. Dropping songs or
    // barriers from the maps may call for a lower number.
    EXPECT_GE(checked, 24);
}

// A small assets folder with one variant of scheme 2 for each kind of object.
class SchemeKinds : public ::testing::Test {
protected:
    SchemeKinds() : tg_(options()) {
        registerEngineComponents();
        registerFxComponents();
        registerEffectComponents();
    }
    test::TestGameOptions options() {
        const fs::path root = dir_.path();
        auto write = [&](const std::string& res, const std::string& text) {
            // Opening a file for writing does not create its folders, so they are made first.
            fs::create_directories((root / res).parent_path());
            // The stream is a temporary that closes at the end of the statement, so the file is
            // complete before the game reads it.
            std::ofstream(root / (res + ".json")) << text;
        };
        // These names carry the scheme alone, without a scene in front, because the objects in
        // this fixture leave isAddSceneIndex out.
        write("Materials/road/2", R"({"color": "#00FF00", "emission": 0.5})");
        write("Materials/fx/2", R"({"texture": "Textures/glow/2"})");
        write("Materials/SkyBox/night/2", R"({"top": "#00FF00", "stars": 12})");
        // A real picture is copied because the image case also checks that a sprite was loaded,
        // which needs a file that can be decoded.
        const fs::path png = fs::path(BW_SOURCE_DIR) / "assets/Textures/car/reflect.png";
        for (const char* p : {"Textures/glow/2.png", "Images/badge/2.png"}) {
            fs::create_directories((root / p).parent_path());
            fs::copy_file(png, root / p);
        }
        test::TestGameOptions o;
        o.assetsDir = root.string();
        return o;
    }
    // Must stay above the game: members are built in the order they are declared, and building the
    // game calls options(), which writes into this folder.
    test::TempDir dir_;
    test::TestGame tg_;
};

struct KindCase {
    const char* name;
    const char* components;  // the object's renderer; a MaterialColor is added
    // Passed on as bianSeType; it decides which renderer is recoloured and which folder the
    // variant comes from.
    int kind;
    // Empty means that the object loads a variant by name; "_Color" means that it is tinted and no
    // variant is looked up.
    const char* colorProperty;
    // Run once after scheme 2 and again after scheme 3, so it may only test what the second switch
    // must leave alone.
    std::function<void(GameObject&)> check;  // after scheme 2
};

const KindCase kKinds[] = {
    {"Material", R"({"type": "MeshRenderer"})", 0, "",
     [](GameObject& o) {
         EXPECT_EQ(o.getComponent<MeshRenderer>()->material, "Materials/road/2");
         EXPECT_EQ(o.getComponent<MeshRenderer>()->color, (Color{0, 1, 0, 1}));
     }},
    {"SkinMaterial", R"({"type": "MeshRenderer"})", 1, "",
     [](GameObject& o) { EXPECT_FLOAT_EQ(o.getComponent<MeshRenderer>()->emission, 0.5f); }},
    {"Particle", R"({"type": "ParticleSystem"})", 2, "",
     [](GameObject& o) { EXPECT_EQ(o.getComponent<ParticleSystem>()->material, "Materials/fx/2"); }},
    {"Image", R"({"type": "Image"})", 3, "",
     [](GameObject& o) {
         EXPECT_EQ(o.getComponent<Image>()->spriteName, "Images/badge/2");
         // The name is one thing and the picture another: this shows that the sprite was loaded
         // too.
         EXPECT_NE(o.getComponent<Image>()->sprite(), nullptr);
     }},
    {"Trail", R"({"type": "Trail"})", 4, "",
     [](GameObject& o) { EXPECT_EQ(o.getComponent<Trail>()->material, "Materials/fx/2"); }},
    {"Texture", R"({"type": "MeshRenderer"})", 5, "",
     [](GameObject& o) { EXPECT_EQ(o.getComponent<MeshRenderer>()->texture, "Textures/glow/2"); }},
    {"SkyBox", "", 6, "",
     [](GameObject&) {
         EXPECT_EQ(SkyBackdrop::sceneSky()->look.top, (Color{0, 1, 0, 1}));
         EXPECT_EQ(SkyBackdrop::sceneSky()->look.stars, 12);
     }},
    {"Material tinted", R"({"type": "MeshRenderer", "color": "#0000FF80"})", 0, "_Color",
     [](GameObject& o) {
         Color c = o.getComponent<MeshRenderer>()->color;
         // The object starts with no red at all, so 0.93 shows that the tint replaces the colour;
         // multiplying would have left 0.
         EXPECT_NEAR(c.r, 0.93f, 1e-6);
         EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6) << "the alpha is kept";
     }},
    {"Particle tinted", R"({"type": "ParticleSystem", "startColor": "#0000FF80", "endColor": "#0000FF00"})", 2,
     "_Color",
     [](GameObject& o) {
         auto* p = o.getComponent<ParticleSystem>();
         EXPECT_NEAR(p->startColor.g, 0.66f, 1e-6);
         EXPECT_NEAR(p->endColor.b, 0.33f, 1e-6);
         // Start and end colours are both tinted, yet the end keeps its alpha of 0, so the
         // particles still fade out.
         EXPECT_EQ(p->endColor.a, 0);
     }},
    {"Image tinted", R"({"type": "Image", "color": "#0000FF80"})", 3, "_Color",
     [](GameObject& o) { EXPECT_NEAR(o.getComponent<Image>()->color().r, 0.93f, 1e-6); }},
    {"Trail tinted", R"({"type": "Trail", "startColor": "#0000FF80"})", 4, "_Color",
     [](GameObject& o) { EXPECT_NEAR(o.getComponent<Trail>()->settings.startColor.b, 0.33f, 1e-6); }},
    {"SkyBox tinted (no such thing)", "", 6, "_Color",
     [](GameObject&) {
         // A sky has no tint, so asking for one must leave the top colour that skyNode gave it.
         EXPECT_EQ(SkyBackdrop::sceneSky()->look.top, (Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}));
     }},
};

TEST_F(SchemeKinds, EachKindTakesItsVariantOrTintAndAMissingVariantChangesNothing) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        // Starts each kind with an empty list, on which the count of 1 below depends. The plain
        // sky node has no MaterialColor and so is not counted.
        MaterialColorManager::clear();
        GameObject* sky = skyNode();
        std::string comps = c.components;
        // The sky cases bring no renderer, and a leading comma would make the JSON invalid.
        if (!comps.empty()) comps += ", ";
        comps += R"({"type": "MaterialColor", "name": ")" +
                 std::string(c.kind == 0 || c.kind == 1 ? "road"
                             : c.kind == 3              ? "badge"
                             : c.kind == 5              ? "glow"
                             : c.kind == 6              ? "night"
                                                        : "fx") +
                 R"(", "bianSeType": )" + std::to_string(c.kind) + R"(, "_Color": ")" + c.colorProperty + "\"}";
        GameObject* o = recolourable(comps);
        ASSERT_EQ(MaterialColorManager::list().size(), 1u);
        MaterialColorManager::setColor(2);
        c.check(*o);

        // Scheme 3 has neither a variant nor a tint: the object keeps its look.
        std::string before = o->getComponent<MeshRenderer>() ? o->getComponent<MeshRenderer>()->material : "";
        MaterialColorManager::setColor(3);
        c.check(*o);
        // The check above does not look at the material in each case, so it is compared here for
        // all that have a mesh.
        if (o->getComponent<MeshRenderer>()) EXPECT_EQ(o->getComponent<MeshRenderer>()->material, before);
        GameObject::destroy(o);
        // The sky goes with each pass, so that sceneSky() in the next one finds the new node and
        // not one already recoloured.
        GameObject::destroy(sky);
        tg_.frames(1);
    }
}

TEST(MusicVisualizationBars, NoReadingEverTakesABarAboveOneOrBelowZero) {
    // Infinity and NaN stand for readings that no sound should give. With the ordinary and
    // negative values they make 6 x 8 x 5 x 6 = 1440 combinations.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (float y : {0.0f, 0.3f, 1.0f, 5.0f, -2.0f, nan})
        for (float s : {0.0f, 1e-4f, 0.02f, 0.5f, 1e6f, inf, -1.0f, nan})
            for (int i : {0, 1, 7, 63, 127})
                for (float dt : {0.0f, 1 / 60.0f, 1 / 3.0f, 100.0f, -1.0f, nan}) {
                    float h = MusicVisualization::barHeight(y, s, i, dt, 12);
                    // Written as two comparisons joined by "and" because NaN fails both, so a NaN
                    // height is caught as well.
                    ASSERT_TRUE(h >= 0 && h <= 1) << y << " " << s << " " << i << " " << dt << " -> " << h;
                }
    // The weighting and the approach, as the bars follow them: v = s (0.5 i² + 50) up to 50.
    EXPECT_NEAR(MusicVisualization::barHeight(0.3f, 0.01f, 4, 1 / 60.0f, 12), (0.3f + (0.58f - 0.3f) * 0.2f) / 3, 1e-6);
    // Traced: 10 x (0.5 x 100² + 50) = 50500 is capped to 50; a frame of 1/60 s at speed 12 goes
    // 0.2 of the way, to 10; a third of that is 3.33, which is bounded to 1.
    EXPECT_NEAR(MusicVisualization::barHeight(0, 10.0f, 100, 1 / 60.0f, 12), 1.0f, 1e-6) << "50 caps it, 1 bounds it";
    EXPECT_NEAR(MusicVisualization::lightAlpha(std::vector<float>(128, 0.004f)), 0.4f, 1e-5);
    // The line above shows a hundredfold gain, from 0.004 to 0.4. Samples of 1.0 would give 100 by
    // that gain, so an exact 1 shows the upper bound.
    EXPECT_EQ(MusicVisualization::lightAlpha(std::vector<float>(128, 1.0f)), 1.0f);
}

TEST(MusicVisualizationBars, TheCarsBarsAndGlowFollowTheSongAndStayWithinOne) {
    CarRun r;
    auto* vis = r.carObj()->getComponent<MusicVisualization>();
    ASSERT_NE(vis, nullptr) << "the run car carries the visualiser";
    // One frame goes by before the lists are read, so that the visualiser has gathered its bars
    // and light.
    r.frames(1);
    ASSERT_EQ(vis->pinpu1_ui_list.size(), 16u);
    ASSERT_NE(vis->carLight.get(), nullptr);
    AudioScript::getAudioScript()->playMusic("Audios/song/song_1004", false);
    // The glow is noted before a frame of the song has run, as the value that later frames are
    // compared with.
    float highest = 0, glow = vis->carLight->color.a;
    bool glowMoved = false;
    for (int f = 0; f < 600; ++f) {
        r.frames(1);
        for (const Ref<GameObject>& bar : vis->pinpu1_ui_list) {
            float y = bar->transform().localScale().y;
            ASSERT_LE(y, 1.0f);
            ASSERT_GE(y, 0.0f);
            highest = std::max(highest, y);
        }
        // Stays true once set, so a single frame with another glow is enough, even if the glow
        // later returns to its first value.
        glowMoved = glowMoved || vis->carLight->color.a != glow;
        ASSERT_LE(vis->carLight->color.a, 1.0f);
    }
    EXPECT_GT(highest, 0.2f) << "the bars rise with the song";
    EXPECT_TRUE(glowMoved);

    AudioScript::getAudioScript()->pauseMusic();
    // A few frames let the pause take hold before the height is noted; after that it must not
    // change at all.
    r.frames(3);
    float held = vis->pinpu1_ui_list[0]->transform().localScale().y;
    r.frames(30);
    EXPECT_EQ(vis->pinpu1_ui_list[0]->transform().localScale().y, held) << "a paused song holds the picture";
}

TEST(ShaderRamp, RisesOrFallsOverItsTimeAtSixtyFramesASecondThenCallsBackOnce) {
    struct Case {
        bool rising;
        float dur;
        // The duration times 60: 0.5 s is 30 frames and 1.0 s is 60. A duration of 0 still gets
        // one frame, in which the ramp has to finish.
        int frames;  // until the end
    };
    for (Case c : {Case{true, 0.5f, 30}, Case{false, 1.0f, 60}, Case{true, 0.0f, 1}}) {
        SCOPED_TRACE(std::to_string(c.rising) + " " + std::to_string(c.dur));
        test::TestGame tg;
        registerEffectComponents();
        GameObject* o = recolourable(R"({"type": "ShaderParamControl", "paramName": "_Emission", "minValue": 0.2,
            "maxValue": 0.8, "isSmallToBig": )" +
                                     std::string(c.rising ? "true" : "false") + R"(, "durTime": )" +
                                     std::to_string(c.dur) + "}");
        tg.frames(1);
        auto* ramp = o->getComponent<ShaderParamControl>();
        // Before it is started the ramp already shows its minimum, whichever way it will run.
        EXPECT_FLOAT_EQ(AnimatorFloats::on(*o).get("_Emission"), 0.2f);
        int calls = 0;
        ramp->start([&] { ++calls; });
        // Stops one frame short of the end, where the ramp must still be running and must not have
        // called back. For the zero duration this runs no frame, so that check is skipped.
        tg.frames(c.frames - 1);
        if (c.frames > 1) {
            EXPECT_EQ(calls, 0);
            EXPECT_TRUE(ramp->running());
        }
        tg.frames(1);
        EXPECT_EQ(calls, 1);
        // Rising ends at the maximum of 0.8 and falling at the minimum of 0.2, with no step left
        // over from adding up frame times.
        EXPECT_FLOAT_EQ(AnimatorFloats::on(*o).get("_Emission"), c.rising ? 0.8f : 0.2f);
        // More frames after the end show that the callback is not made again.
        tg.frames(5);
        EXPECT_EQ(calls, 1);
    }
}

TEST(SkyChange, TheScenesSkyTakesTheMaterialWhenItStarts) {
    test::TestGame tg;
    registerEngineComponents();
    registerEffectComponents();
    // The sky has to be there first, because the component below changes the scene's existing sky
    // and brings none of its own.
    skyNode();
    recolourable(R"({"type": "changeSkyBox", "mat": "Materials/SkyBox/Sky/2_2"})");
    tg.frames(1);
    EXPECT_EQ(SkyBackdrop::sceneSky()->material(), "Materials/SkyBox/Sky/2_2");
    // skyNode sets only the top colour, so this seed must come from the material, which shows that
    // more than the colours is taken over.
    EXPECT_EQ(SkyBackdrop::sceneSky()->look.ridgeSeed, 2) << "the whole look of scene 2's variant";
}

}  // namespace
