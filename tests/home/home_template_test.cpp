// The home screen's template: every node the screen binds is there, every
// sprite it names exists, and its buttons lie on a 720 x 1560 screen.
#include <gtest/gtest.h>

#include <functional>

#include "HomeFixture.h"
#include "platform/assets/Atlas.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"

using namespace bw;
using bw::test::HomeFixture;

namespace {

// Every "atlas/sprite" an Image of the template tree names.
void eachSprite(const Json& node, const std::function<void(const std::string&)>& fn) {
    // A node without "components" or "children" yields an empty array here, so leaves end the
    // recursion without a check of their own. The sprite is passed on as its full "atlas/sprite"
    // string, and a sprite named twice is reported twice.
    for (const Json& c : node.value("components", Json::array()))
        if (c.value("type", "") == "Image" && c.contains("sprite")) fn(c["sprite"].get<std::string>());
    for (const Json& child : node.value("children", Json::array())) eachSprite(child, fn);
}

// Visits the node itself before its children, so the callback also sees the root it was started
// on.
void eachNode(GameObject* o, const std::function<void(GameObject*)>& fn) {
    fn(o);
    for (int i = 0; i < o->childCount(); ++i) eachNode(o->child(i), fn);
}

}  // namespace

TEST(HomeTemplate, BindsEveryNodeNamesOnlyRealSpritesAndKeepsButtonsOnScreen) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    ASSERT_TRUE(fx.waitListFilled());
    MainLayerScript& h = fx.home();
    const bool refs[] = {
        bool(h.mainPanel),      bool(h.songPanel),       bool(h.shopPanel),      bool(h.passTicketPanel),
        bool(h.setPanel),       bool(h.btn_songList),    bool(h.btn_shop),       bool(h.btn_passTicket),
        bool(h.btn_set),        bool(h.text_star),       bool(h.text_jinbi),     bool(h.btn_addJinBi),
        bool(h.btn_addZuanShi), bool(h.licensePlate),    bool(h.unlockType_car), bool(h.player_touch_content),
        bool(h.btn_switchLeft), bool(h.btn_switchRight), bool(h.blockTouch),     bool(h.btn_main),
        bool(h.btn_hot),        bool(h.btn_Favorites),   bool(h.recommendSong),  bool(h.songListContent),
        bool(h.demo_songItem)};
    // The number in a failure message is the position in refs, counted from 0: "field 9" is
    // text_star. A field added in the middle of the list shifts the numbers after it.
    for (size_t i = 0; i < std::size(refs); ++i) EXPECT_TRUE(refs[i]) << "field " << i;
    EXPECT_EQ(fx.logged("template Prefabs/Layers/MainLayer"), 0);
    GameObject* rows = h.songListContent.get();
    eachNode(h.gameObject(), [&](GameObject* o) {
        if (!o->getComponent<Button>()) return;
        // The climb starts at the button and ends at the root, so a button at any depth below the
        // song list's content is left out of the bounds check.
        for (GameObject* p = o; p; p = p->parent())
            if (p == rows) return;  // rows scroll: the list clips them
        // The centre is measured from the middle of the screen, so the limits are half of 720 and
        // half of 1560, with half a unit of slack for rounding. A button 120 wide centred at x =
        // 300 ends at 360 and passes; at x = 301 it ends at 361 and fails.
        Vec2 c = Rect::centerOf(o), half = Rect::sizeOf(o) * 0.5f;
        EXPECT_GE(c.x - half.x, -360.5f) << o->name();
        EXPECT_LE(c.x + half.x, 360.5f) << o->name();
        EXPECT_GE(c.y - half.y, -780.5f) << o->name();
        EXPECT_LE(c.y + half.y, 780.5f) << o->name();
    });
    for (const char* path : {"Prefabs/Layers/MainLayer", "Prefabs/Home/HomeSongItem"}) {
        TemplatePtr tpl = Resources::get().loadTemplate(path);
        ASSERT_TRUE(tpl) << path;
        int named = 0;
        eachSprite(tpl->root, [&](const std::string& full) {
            ++named;
            // Only the first slash separates atlas from sprite: "common/coin" loads the atlas
            // "common" and looks up "coin" in it.
            size_t slash = full.find('/');
            // ASSERT returns from the lambda alone, so a name without a slash fails the test but
            // the remaining sprites are still checked.
            ASSERT_NE(slash, std::string::npos) << full;
            std::shared_ptr<Atlas> atlas = Atlas::load(full.substr(0, slash));
            EXPECT_TRUE(atlas && atlas->getSprite(full.substr(slash + 1))) << path << " names " << full;
        });
        // Guards against an empty pass: if the walk found no sprites, none of the checks above
        // would have run.
        EXPECT_GT(named, 10) << path;
    }
    // A path with a slash, such as "nandu2/Text", is looked up one level further down, under the
    // named child.
    for (const char* child :
         {"name", "singer", "tag", "nandu1", "nandu2/Text", "icon", "aixin1", "aixin2", "aixin3", "btn_tryListen",
          "btn_tryListenPause", "btn_aixin/Image", "btn_play", "btn_buy_gold/Text", "btn_buy_ad"})
        EXPECT_NE(h.recommendSong->find(child), nullptr) << child;
}
