// The pop-ups' templates: every node their components name is bound, every
// sprite they name exists, and every button lies on a 720 x 1560 screen.
#include <functional>

#include "frame/GlobalComponent.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/ui/Rect.h"
#include "popups/ChoiceFirstCarLayer.h"
#include "popups/GetWealthLayer.h"
#include "popups/PopupFixture.h"
#include "popups/RecommendUnlockLayer.h"
#include "popups/RewardLayer.h"
#include "popups/ShowRewardLayer.h"

using namespace bw;

namespace {

// Builds five pop-ups one after another under the global canvas from the prefab named after each,
// and checks what loading them left behind. A case pairs the prefab's name with a lambda that
// lists the member references to inspect, since each component has different ones. The log is
// captured around the load, because a template problem shows up there as a message. The buttons
// are then found by a depth-first walk that starts with the screen itself, and their rectangles
// are compared with the screen's edges.
void eachButton(GameObject* o, const std::function<void(GameObject*)>& fn) {
    if (o->getComponent<Button>()) fn(o);
    for (int i = 0; i < o->childCount(); ++i) eachButton(o->child(i), fn);
}

// Whether every component of type T in `screen` has all of `refs` bound.
template <class T, class... R>
bool bound(GameObject* screen, R T::*... refs) {
    // A screen without the component answers false here, so a lost component fails the same
    // expectation as an unbound reference.
    T* c = screen->getComponent<T>();
    return c && (... && bool(c->*refs));
}

class PopupTemplates : public test::PopupTest {};

TEST_F(PopupTemplates, BuildWithEveryNodeAndSpriteAndKeepTheirButtonsOnScreen) {
    GameObject* canvas = GlobalComponent::s_instance()->Canvas.get();
    using RL = RewardLayer;
    using SR = ShowRewardLayer;
    using GW = GetWealthLayer;
    using RU = RecommendUnlockLayer;
    using CF = ChoiceFirstCarLayer;
    struct Case {
        const char* name;
        std::function<bool(GameObject*)> refs;
    };
    const Case cases[] = {
        {"RewardLayer",
         [](GameObject* s) {
             return bound(s, &RL::img_icon, &RL::text_desc, &RL::btn_get, &RL::btn_ad_get, &RL::btn_noThanks);
         }},
        {"ShowRewardLayer", [](GameObject* s) { return bound(s, &SR::img_icon, &SR::paint, &SR::desc, &SR::btn_get); }},
        {"GetWealthLayer",
         [](GameObject* s) {
             return bound(s, &GW::bg, &GW::img_icon, &GW::img_mini_icon, &GW::text_count, &GW::text_title, &GW::btn_get,
                          &GW::btn_close);
         }},
        {"RecommendUnlockLayer",
         [](GameObject* s) {
             return bound(s, &RU::text_title, &RU::img_icon_car, &RU::img_icon_song, &RU::btn_ad_get,
                          &RU::btn_noThanks);
         }},
        {"ChoiceFirstCarLayer",
         [](GameObject* s) { return bound(s, &CF::icon1, &CF::icon2, &CF::btn_left, &CF::btn_right); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Capturing has to start before instantiate, or the messages written while the prefab is
        // built would be missed.
        LogCapture log;
        GameObject* screen = instantiate(std::string("Prefabs/Layers/") + c.name, canvas);
        // Fatal on purpose: the checks below dereference the screen.
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(c.refs(screen));
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find("template "), std::string::npos) << line;
            EXPECT_EQ(line.find("has no sprite"), std::string::npos) << line;
            EXPECT_EQ(line.find("missing"), std::string::npos) << line;
        }
        eachButton(screen, [](GameObject* o) {
            Vec2 centre = Rect::centerOf(o), half = Rect::sizeOf(o) * 0.5f;
            // Positions count from the middle of the screen, so 720 x 1560 reaches 360 to each
            // side and 780 up and down. The extra half unit absorbs rounding: a button 100 wide
            // centred at x = 310 ends at 360 and passes.
            EXPECT_GE(centre.x - half.x, -360.5f) << o->name();
            EXPECT_LE(centre.x + half.x, 360.5f) << o->name();
            EXPECT_GE(centre.y - half.y, -780.5f) << o->name();
            EXPECT_LE(centre.y + half.y, 780.5f) << o->name();
        });
        // Removes this pop-up and runs a frame before the next one is built on the same canvas.
        GameObject::destroy(screen);
        fx.frames(1);
    }
}

}  // namespace
