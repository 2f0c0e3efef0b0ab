/*
 * Turns small JSON templates in a scratch assets folder into live game objects and checks the
 * result. A template is read by the engine's resources, kept in their cache and then instantiated:
 * components are made by their registered type name, their described fields filled, references
 * resolved, and awake called last. The calls to instantiate name no engine, so they depend on the
 * one the fixture keeps alive. The later tests cover merging with a base, missing or broken
 * templates and loading over several frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace bw;
namespace fs = std::filesystem;

namespace {

// A component with one field of each kind a template can fill. awokeWithTarget is left out of
// describe, so only awake can set it.
struct Holder : Component {
    int count = 0;
    float speed = 0;
    std::string label;
    Vec3 offset;
    Ref<GameObject> target;
    Ref<Holder> peer;
    bool awokeWithTarget = false;
    // Links the names used in the JSON to the members. Plain values go through add; ref takes a
    // path to a child, which gives the object itself for target and the Holder on that object for
    // peer.
    static void describe(Fields<Holder>& f) {
        f.add("count", &Holder::count).add("speed", &Holder::speed).add("label", &Holder::label);
        f.add("offset", &Holder::offset).ref("target", &Holder::target).ref("peer", &Holder::peer);
    }
    // Field references are resolved before awake, so awake may use them.
    void awake() override { awokeWithTarget = static_cast<bool>(target); }
};

class TemplateTest : public ::testing::Test {
protected:
    // The component type and the files are in place before the engine starts. Log output to stderr
    // is off because several tests cause errors on purpose; TearDown turns it on again.
    void SetUp() override {
        Log::setStderr(false);
        root = fs::temp_directory_path() / ("bw-tpl-" + std::to_string(::getpid()));
        fs::create_directories(root / "Prefabs");
        ComponentRegistry::instance().add<Holder>("Holder");
        write("Prefabs/Box", R"({"name": "Box", "pos": [1, 2, 3], "rot": [0, 90, 0], "tag": "Block",
            "components": [{"type": "Holder", "count": 3, "speed": 1.5, "label": "hi", "offset": [0, 1, 0],
                            "target": "inner/deep", "peer": "inner"}],
            "children": [{"name": "inner", "active": false,
                          "components": [{"type": "Holder", "count": 7}],
                          "children": [{"name": "deep"}]}]})");
        // Repeats the Holder type with only count and adds one child. Everything else, including
        // the label and the inner child, has to come from Prefabs/Box.
        write("Prefabs/BoxVariant", R"({"base": "Prefabs/Box", "name": "Variant",
            "components": [{"type": "Holder", "count": 9}],
            "children": [{"name": "extra"}]})");
        EngineOptions o;
        o.assetsDir = root.string();
        engine = std::make_unique<Engine>(o);
    }
    void TearDown() override {
        // The engine goes first, while the folder it loads from still exists.
        engine.reset();
        fs::remove_all(root);
        Log::setStderr(true);
    }
    // Adds the .json ending, so names here match those given to instantiate. The folder has to
    // exist already; SetUp creates only Prefabs.
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / (rel + ".json")) << text; }
    fs::path root;
    std::unique_ptr<Engine> engine;
};

TEST_F(TemplateTest, InstantiateAppliesFieldsTransformsAndReferences) {
    GameObject* box = instantiate("Prefabs/Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->tag(), "Block");
    EXPECT_EQ(box->transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_NEAR(box->transform().localEulerAngles().y, 90, 1e-3);
    auto* h = box->getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 3);
    EXPECT_FLOAT_EQ(h->speed, 1.5f);
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->target.get(), box->find("inner/deep"));
    // The path "inner" leads to an object, and the reference picks that object's Holder, the one
    // with count 7.
    EXPECT_EQ(h->peer.get(), box->find("inner")->getComponent<Holder>());
    EXPECT_TRUE(h->awokeWithTarget);
    // The inactive child was still found by path and by the references above; being inactive only
    // shows in its own flag.
    EXPECT_FALSE(box->find("inner")->activeSelf());
}

TEST_F(TemplateTest, BaseTemplateIsMergedByComponentTypeAndChildName) {
    GameObject* v = instantiate("Prefabs/BoxVariant");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->name(), "Variant");
    // Components of the same type are merged field by field: 9 replaces the base's 3, while the
    // label "hi", which the variant does not mention, is kept.
    EXPECT_EQ(v->getComponent<Holder>()->count, 9);
    EXPECT_EQ(v->getComponent<Holder>()->label, "hi");
    EXPECT_NE(v->find("inner/deep"), nullptr);
    EXPECT_NE(v->find("extra"), nullptr);
}

TEST_F(TemplateTest, ChildrenMayNameABaseTemplate) {
    write("Prefabs/Scene", R"({"name": "Scene", "children": [
        {"base": "Prefabs/Box", "name": "Left", "pos": [-5, 0, 0]},
        {"name": "plain", "children": [{"base": "Prefabs/BoxVariant"}]}]})");
    GameObject* s = instantiate("Prefabs/Scene");
    ASSERT_NE(s, nullptr);
    GameObject* left = s->find("Left");
    ASSERT_NE(left, nullptr);
    // The child's own position replaces the base's 1, 2, 3.
    EXPECT_EQ(left->transform().localPosition(), (Vec3{-5, 0, 0}));
    // Paths inside a copy made from a template of its own resolve against that copy.
    auto* h = left->getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 3);
    EXPECT_EQ(h->target.get(), left->find("inner/deep"));
    // This child gives no name of its own, so it takes "Variant" from its base. That base has a
    // base in turn, so the chain is followed inside a nested child too.
    EXPECT_NE(s->find("plain/Variant/extra"), nullptr);
}

TEST_F(TemplateTest, TemplatesAreCachedAndMissingOnesLogOnce) {
    auto a = engine->resources().loadTemplate("Prefabs/Box");
    auto b = engine->resources().loadTemplate("Prefabs/Box");
    EXPECT_EQ(a, b);
    // Two requests, one read from disk: the second was answered with the same template.
    EXPECT_EQ(engine->resources().templateLoadCount(), 1);
    LogCapture log;
    // Three requests for the missing template follow, two here and one through instantiate, and a
    // single log line is allowed. The failure is remembered just as a success is.
    EXPECT_EQ(engine->resources().loadTemplate("Prefabs/Nope"), nullptr);
    EXPECT_EQ(engine->resources().loadTemplate("Prefabs/Nope"), nullptr);
    EXPECT_EQ(instantiate("Prefabs/Nope"), nullptr);
    EXPECT_EQ(log.count("missing Prefabs/Nope"), 1);
    // A name that climbs out of the assets folder gets no template.
    EXPECT_EQ(engine->resources().loadTemplate("../../etc/passwd"), nullptr);
}

TEST_F(TemplateTest, BadFieldsAndUnknownTypesAreReportedNotFatal) {
    write("Prefabs/Bad", R"({"name": "Bad", "components": [{"type": "Nope"},
        {"type": "Holder", "count": "three", "target": "missing/child"}]})");
    LogCapture log;
    // One bad part does not cost the whole object: the unknown component is left out, and the
    // Holder is still made with count at its initial 0, because the text "three" is no number.
    GameObject* o = instantiate("Prefabs/Bad");
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(log.contains("unknown component type 'Nope'"));
    EXPECT_TRUE(log.contains("field 'count'"));
    EXPECT_TRUE(log.contains("child 'missing/child'"));
    EXPECT_EQ(o->getComponent<Holder>()->count, 0);
    write("Prefabs/NotJson", "[1, 2");
    // JSON that cannot be parsed, here an array cut short, leaves nothing to build from, so the
    // answer is null instead of a partial object.
    EXPECT_EQ(instantiate("Prefabs/NotJson"), nullptr);
}

TEST_F(TemplateTest, AsyncLoadAnswersOnALaterFrameOrAtOnceWhenCached) {
    TemplatePtr got;
    bool called = false;
    // The callback holds references to locals of this test, so frames must run until it has been
    // called.
    engine->resources().loadTemplateAsync("Prefabs/Box", [&](TemplatePtr t) {
        got = t;
        called = true;
    });
    EXPECT_FALSE(called);
    // The 200 frames are a ceiling: a callback that never comes fails the check below and does not
    // hang the test.
    for (int i = 0; i < 200 && !called; ++i) engine->step();
    ASSERT_TRUE(called);
    ASSERT_NE(got, nullptr);
    bool again = false;
    engine->resources().loadTemplateAsync("Prefabs/Box", [&](TemplatePtr t) { again = (t == got); });
    // No frame has run since the request, so for a cached template the callback is called inside
    // loadTemplateAsync. Callers must be ready for both timings.
    EXPECT_TRUE(again);

    bool missingCalled = false;
    // Starts as a valid template, so finding null at the end proves that the callback delivered
    // it.
    TemplatePtr missing = got;
    engine->resources().loadTemplateAsync("Prefabs/Nope", [&](TemplatePtr t) {
        missing = t;
        missingCalled = true;
    });
    for (int i = 0; i < 200 && !missingCalled; ++i) engine->step();
    EXPECT_TRUE(missingCalled);
    EXPECT_EQ(missing, nullptr);
}

}  // namespace
