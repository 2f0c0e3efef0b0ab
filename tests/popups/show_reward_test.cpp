// The reward display: the picture, scale and text of each kind, and its close.
#include <cmath>

#include "config/CarEntity.h"
#include "config/PaintEntity.h"
#include "config/SongListEntity.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "popups/PopupFixture.h"
#include "popups/ShowRewardLayer.h"

using namespace bw;

namespace {

// ShowRewardLayer::show opens the layer and fills it in one call, so no helper for opening is
// needed here. The tests read back what it put on the screen and then close it with its button; no
// profile data is checked, as this layer is tested only as a display.
class ShowRewardTest : public test::PopupTest {
protected:
    // Only x is read, so the expected scale in the table stands for the width alone.
    static float iconScale(ShowRewardLayer* s) { return s->img_icon->gameObject()->transform().localScale().x; }
    // An image without a sprite gives an empty name, so the comparison fails with a readable
    // message instead of a crash.
    static std::string spriteName(ShowRewardLayer* s) {
        auto sp = s->img_icon->sprite();
        return sp ? sp->name : "";
    }
};

TEST_F(ShowRewardTest, EachKindShowsItsPictureScaleAndText) {
    const SongListData* song = SongListEntity::getInstance().getDataBySongId(1007);
    ASSERT_NE(song, nullptr);
    struct Case {
        MaterialItems kind;
        int id, count;
        std::string sprite;
        float scale;
        std::string desc;  // "" = the template's own
    };
    // The id forms the sprite name for most kinds: sticker 3 gives "sticker3" and gold 2 gives
    // "gold_2". The song takes its picture and text from its config row, and only gold shows its
    // count, 500 as "x500".
    const Case cases[] = {
        {MaterialItems::Car, 5, 1, "5", 1, ""},
        {MaterialItems::Sticker, 3, 1, "sticker3", 2, ""},
        {MaterialItems::Wheel, 4, 1, "wheel4", 1.5f, ""},
        {MaterialItems::Song, 1007, 1, song->song_icon, 1.5f, song->song_name},
        {MaterialItems::Gold, 2, 500, "gold_2", 1.5f, "x500"},
        {MaterialItems::Chest, 1, 1, "box_1_1", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        ShowRewardLayer* s = ShowRewardLayer::show(c.kind, c.id, c.count);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(ShowRewardLayer::s_instance(), s);
        EXPECT_EQ(spriteName(s), c.sprite);
        EXPECT_FLOAT_EQ(iconScale(s), c.scale);
        EXPECT_EQ(s->desc->text(), c.desc);
        // The paint can shares the pop-up with the picture, so it must stay hidden for every other
        // kind.
        EXPECT_FALSE(s->paint->activeSelf());
        if (c.kind != MaterialItems::Chest) {
            // Native size: the sprite's own pixels.
            Vec2 size = Rect::sizeOf(s->img_icon->gameObject());
            // The rectangle stays at the sprite's width even when the icon is enlarged, because
            // the scale sits on the transform: a sticker at scale 2 keeps its rectangle and is
            // only drawn twice as large.
            EXPECT_FLOAT_EQ(size.x, static_cast<float>(s->img_icon->sprite()->w));
        }
        s->btn_get->click();
        // A second tap in the same frame must do no harm while the first is closing the pop-up.
        s->btn_get->click();
        fx.frames(1);
        EXPECT_EQ(ShowRewardLayer::s_instance(), nullptr);
    }
}

TEST_F(ShowRewardTest, APaintShowsItsCanInItsColourInsteadOfAPicture) {
    const PaintData* paint = PaintEntity::getInstance().getDataById(7);
    ASSERT_NE(paint, nullptr);
    ShowRewardLayer* s = ShowRewardLayer::show(MaterialItems::Paint, 7, 1);
    ASSERT_NE(s, nullptr);
    // The can is built from its own two images, so the ordinary picture is switched off and not
    // given a sprite.
    EXPECT_FALSE(s->img_icon->gameObject()->activeSelf());
    ASSERT_TRUE(s->paint->activeSelf());
    // The tin in its own colours under the paint, which alone takes the paint's colour.
    Image* tin = s->paint->find("can")->getComponent<Image>();
    Image* wet = s->paint->find("color")->getComponent<Image>();
    ASSERT_TRUE(tin->sprite() && wet->sprite());
    EXPECT_EQ(tin->sprite()->name, "paint_can");
    EXPECT_EQ(wet->sprite()->name, "paint_can_paint");
    EXPECT_EQ(tin->color(), (Color{1, 1, 1, 1}));
    Color c = wet->color();
    // The table holds channels from 0 to 255 and Color from 0 to 1, hence the division.
    EXPECT_FLOAT_EQ(c.r, paint->r / 255);
    EXPECT_FLOAT_EQ(c.g, paint->g / 255);
    EXPECT_FLOAT_EQ(c.b, paint->b / 255);
}

TEST_F(ShowRewardTest, UnknownItemsLeaveThePictureAloneAndStillClose) {
    struct Case {
        MaterialItems kind;
        int id;
    };
    // The rows have ids missing from their tables, among them zero and a negative one, and finally
    // a kind outside those the layer knows, made by a cast.
    const Case cases[] = {{MaterialItems::Car, 999},
                          {MaterialItems::Song, 0},
                          {MaterialItems::Paint, -3},
                          {MaterialItems::Gold, 99},
                          {static_cast<MaterialItems>(42), 1}};
    for (const Case& c : cases) {
        ShowRewardLayer* s = ShowRewardLayer::show(c.kind, c.id, 1);
        ASSERT_NE(s, nullptr);
        // Nothing replaces the picture for these items, so the template's "box_1_1" stays. The
        // button must still work, or a bad reward would block the player.
        EXPECT_EQ(spriteName(s), "box_1_1");
        s->btn_get->click();
        fx.frames(1);
        EXPECT_EQ(ShowRewardLayer::s_instance(), nullptr);
    }
}

}  // namespace
