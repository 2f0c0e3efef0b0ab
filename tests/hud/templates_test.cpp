// The run screens' templates: every node their components name is there,
// every sprite they name exists, and every button lies on a 720 x 1560 screen.
#include <gtest/gtest.h>

#include <functional>

#include "frame/GlobalComponent.h"
#include "pass/PassGiveCarLayer.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "popups/GoldNotEnoughLayer.h"
#include "popups/TurntableLayer.h"
#include "setup/GameSetCarLayer.h"
#include "support/ScreenFixture.h"

using namespace bw;
using bw::test::ScreenFixture;

namespace {

// Visits the node itself first, then its children depth first in their order. Nothing checks
// whether a node is active, so buttons on hidden panels are visited too.
void eachNode(GameObject* o, const std::function<void(GameObject*)>& fn) {
    fn(o);
    for (int i = 0; i < o->childCount(); ++i) eachNode(o->child(i), fn);
}

// Takes plain bools, so callers convert each reference with bool(...) first. An empty list counts
// as set, and a failure does not tell which entry was unset; look through the caller's list for
// it.
bool allSet(std::initializer_list<bool> refs) {
    for (bool r : refs)
        if (!r) return false;
    return true;
}

TEST(RunScreenTemplates, BuildWithoutMissingNodesOrSpritesAndKeepTheirButtonsOnScreen) {
    ScreenFixture fx;
    GameObject* canvas = GlobalComponent::s_instance()->Canvas.get();
    for (const char* name : {"GameUILayer", "GameSetCarLayer", "GoldNotEnoughLayer", "PassGiveCarLayer"}) {
        SCOPED_TRACE(name);
        // Created before the template is built, so that it holds the messages of that build, and
        // renewed on each pass, so that a line is reported under the screen named by the trace.
        LogCapture log;
        GameObject* screen = instantiate(std::string("Prefabs/Layers/") + name, canvas);
        ASSERT_NE(screen, nullptr);
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find("template "), std::string::npos) << line;
            EXPECT_EQ(line.find("has no sprite"), std::string::npos) << line;
            EXPECT_EQ(line.find("missing"), std::string::npos) << line;
        }
        // The screen is centred on the origin, so its edges lie at 360 and 780 units either way,
        // with half a unit left for rounding. A button centred at x 300 and 120 wide ends at 360
        // and passes; at 122 wide it ends at 361 and fails.
        eachNode(screen, [](GameObject* o) {
            if (!o->getComponent<Button>()) return;
            Vec2 c = Rect::centerOf(o), half = Rect::sizeOf(o) * 0.5f;
            EXPECT_GE(c.x - half.x, -360.5f) << o->name();
            EXPECT_LE(c.x + half.x, 360.5f) << o->name();
            EXPECT_GE(c.y - half.y, -780.5f) << o->name();
            EXPECT_LE(c.y + half.y, 780.5f) << o->name();
        });
    }
    // The four screens built above stay on the canvas together, and the rest of the test reaches
    // them through their instances.
    fx.frames(1);
    auto* hud = GameUILayer::s_instance();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(allSet({bool(hud->panel_relive), bool(hud->panel_pause), bool(hud->panel_doubleClickGuide),
                        bool(hud->panel_zhuanpan), bool(hud->Text_score), bool(hud->text_combo), bool(hud->bloodBar),
                        bool(hud->progressBg), bool(hud->progressFront), bool(hud->trans_fever_bg),
                        bool(hud->img_fever_front), bool(hud->img_jump_M_Effect), bool(hud->obj_finish),
                        bool(hud->btn_pause), bool(hud->img_reliveRestTime), bool(hud->img_timer_progress),
                        bool(hud->text_progress1), bool(hud->text_progress2)}));
    // Fatal on a wrong size, because entry 3 is indexed just below.
    ASSERT_EQ(hud->list_pinzhi.size(), 4u);
    for (auto& g : hud->list_pinzhi) EXPECT_TRUE(g);
    EXPECT_NE(hud->list_pinzhi[3]->gameObject()->find("UI_perfect+"), nullptr);
    EXPECT_NE(hud->trans_fever_bg->find("scorex2"), nullptr);
    EXPECT_NE(hud->trans_fever_bg->find("UI_fever_point"), nullptr);
    for (const char* c : {"btn_relive", "btn_noRelive"}) EXPECT_NE(hud->panel_relive->find(c), nullptr) << c;
    for (const char* c : {"btn_continue", "btn_home"}) EXPECT_NE(hud->panel_pause->find(c), nullptr) << c;
    // The wheel has no template of its own in the list above: its component sits on a panel inside
    // the HUD's template.
    auto* wheel = hud->panel_zhuanpan->getComponent<TurntableLayer>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(allSet(
        {bool(wheel->trans_zhizhen), bool(wheel->btn_ad_get), bool(wheel->btn_noThanks), bool(wheel->text_gold)}));

    auto* setup = GameSetCarLayer::s_instance();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(
        allSet({bool(setup->Text_name), bool(setup->Text_bestScore), bool(setup->text_star), bool(setup->text_jinbi),
                bool(setup->tip), bool(setup->btn_car), bool(setup->btn_paint), bool(setup->btn_sticker),
                bool(setup->btn_wheel), bool(setup->btn_close), bool(setup->tabs), bool(setup->list_bg),
                bool(setup->bottomRect), bool(setup->list_car_content), bool(setup->list_paint_content),
                bool(setup->list_sticker_content), bool(setup->list_wheel_content), bool(setup->unlockType)}));
    EXPECT_NE(setup->tip->find("finger"), nullptr);
    for (const char* c : {"btn_equiped", "btn_equip", "btn_jinbi/Text", "bp", "btn_ad", "tip_unlockFirst"})
        EXPECT_NE(setup->unlockType->find(c), nullptr) << c;
    // These are item templates kept as JSON and not as built nodes, so the test can only ask that
    // each is an object.
    for (const Json* demo : {&setup->demo_car, &setup->demo_paint, &setup->demo_sticker, &setup->demo_wheel})
        EXPECT_TRUE(demo->is_object());
    // The car button sits on the tab bar's rectangle, so tapping it never starts the run.
    Vec2 car = Rect::centerOf(setup->btn_car->gameObject());
    EXPECT_TRUE(Rect::containsPoint(setup->tabs.get(), car));

    auto* gold = GoldNotEnoughLayer::s_instance();
    ASSERT_NE(gold, nullptr);
    // A missing panel ends the test here, since the next line searches inside it. The path must
    // lead to the same gold label in each of the five panels.
    for (GameObject* p : {gold->panel_song.get(), gold->panel_car.get(), gold->panel_paint.get(),
                          gold->panel_sticker.get(), gold->panel_wheel.get()}) {
        ASSERT_NE(p, nullptr);
        EXPECT_NE(p->find("bg/gold_bg/Text"), nullptr) << p->name();
    }
    EXPECT_TRUE(gold->btn_ad && gold->btn_close);

    auto* gift = PassGiveCarLayer::s_instance();
    ASSERT_NE(gift, nullptr);
    // Fatal, because the child count is read through percent_trans right after.
    ASSERT_TRUE(gift->icon && gift->percent_trans);
    EXPECT_EQ(gift->percent_trans->childCount(), 3);
}

TEST(RunScreenTemplates, TheTopBarsMoveDownByTheNotch) {
    bw::test::TestGameOptions o;
    // The notch height has to be in the options before the fixture is made from them.
    o.safeTop = 80;
    ScreenFixture fx(o);
    GameObject* canvas = GlobalComponent::s_instance()->Canvas.get();
    GameObject* setup = instantiate("Prefabs/Layers/GameSetCarLayer", canvas);
    // Read before the first frame, since the shift is expected during that frame. The y axis
    // points up, so moving down by the notch takes 80 away: a bar at 700 would end at 620.
    float before = setup->find("top")->transform().localPosition().y;
    fx.frames(1);
    EXPECT_FLOAT_EQ(setup->find("top")->transform().localPosition().y, before - 80);
}

}  // namespace
