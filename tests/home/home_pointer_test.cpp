// The home screen under a finger: taps reach the tabs and the rows' buttons
// through the layout, the touch blocker holds them while the list fills, the
// top bar opens the wealth offers and the floor ring follows the music.
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "frame/GlobalComponent.h"
#include "hud/GameLoadLayer.h"
#include "platform/anim/AnimatorFloats.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "popups/GetWealthLayer.h"

using namespace bw;
using bw::test::HomeFixture;
using Panel = Consts::LayerChildPanel;

namespace {

// Presses and releases at the same pixel with a frame after each, so the UI handles the Down
// before the Up arrives. The pixel is worked out once, before the press, so the node must already
// have its place in the layout. Unlike a direct call to click(), this route can be stopped by
// whatever covers the node.
void tapNode(HomeFixture& fx, GameObject* node) {
    Vec2 px = Canvas::canvasToScreen(Rect::centerOf(node));
    auto& in = fx.tg().engine().inputState();
    in.push({PointerEvent::Down, px});
    fx.frames(1);
    in.push({PointerEvent::Up, px});
    fx.frames(1);
}

}  // namespace

TEST(HomePointer, TapsReachTheTabsAndARowsPlayButtonOnceTheListIsFilled) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    MainLayerScript& h = fx.home();
    ASSERT_TRUE(h.blockTouch->activeSelf()) << "the list is still filling";
    tapNode(fx, h.btn_shop->gameObject());
    EXPECT_EQ(h.curShowPanel, Panel::main) << "the blocker swallows the tap";
    ASSERT_TRUE(fx.waitListFilled());
    tapNode(fx, h.btn_shop->gameObject());
    EXPECT_EQ(h.curShowPanel, Panel::shop);
    tapNode(fx, h.btn_songList->gameObject());
    EXPECT_EQ(h.curShowPanel, Panel::song);
    // Going back to the songs needs a second wait: rows arrive over several frames, and row 1001
    // has to exist before its play button can be located and tapped.
    ASSERT_TRUE(fx.waitListFilled());
    GameObject* first = h.findSongRow(1001);
    ASSERT_NE(first, nullptr);
    tapNode(fx, first->find("btn_play"));
    EXPECT_NE(GameLoadLayer::s_instance(), nullptr);
}

TEST(HomePointer, TheTopBarOpensTheCoinAndDiamondOffers) {
    struct Case {
        bool coins;
        int type;
    } cases[] = {{true, 1}, {false, 2}};
    for (const Case& c : cases) {
        // Each case gets its own home screen, so the diamond button is not tapped from behind the
        // pop-up that the coin case opened.
        HomeFixture fx(HomeFixture::choseFirstCar);
        ASSERT_TRUE(fx.waitListFilled());
        MainLayerScript& h = fx.home();
        tapNode(fx, (c.coins ? h.btn_addJinBi : h.btn_addZuanShi)->gameObject());
        GetWealthLayer* w = GetWealthLayer::s_instance();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->type, c.type);
    }
}

TEST(HomePointer, TheFloorRingPulsesWithThePreview) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    ASSERT_TRUE(fx.waitListFilled());
    GameObject* ring = GlobalComponent::s_instance()->cheku_bg_circle.get();
    fx.frames(90);
    // The 0 is the fallback for a float that was never set, so a ring that receives no spectrum
    // fails the check below just as a silent one would.
    float pulse = AnimatorFloats::on(*ring).get("_Scale", 0);
    EXPECT_GT(pulse, 0.0f) << "the preview's spectrum reaches the ring";
    EXPECT_GT(ring->transform().localScale().x, 9.0f) << "and widens it";
}
