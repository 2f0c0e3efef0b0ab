// How the ladder draws its rewards: a paint is its can in the paint's own colour,
// and the premium car of level 30 keeps its wide frame inside the card.
#include <gtest/gtest.h>

#include "PassFixture.h"
#include "config/LevelEntity.h"
#include "config/ListItemEntity.h"
#include "config/PaintEntity.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "support/ScreenFixture.h"

using namespace bw;
using bw::test::PassFixture;

namespace {

// Checks the drawing of ladder rewards on the opened panel: the tint of a paint can and the place
// of car pictures within their cards. The expected reward comes from the same config tables the
// ladder uses, going from level to list item to paint. For the car check, nodes are turned into
// boxes in canvas coordinates, so that nodes with different parents and scales can be compared.
struct Box {
    float left, bottom, right, top;
};

Box boxOf(const GameObject* node) {
    const Rect* r = node->getComponent<Rect>();
    Vec2 c = r->canvasCenter();
    Vec2 size = r->effectiveSize(), scale = r->canvasScale();
    float hx = size.x * scale.x / 2, hy = size.y * scale.y / 2;
    return {c.x - hx, c.y - hy, c.x + hx, c.y + hy};
}

// Shared edges count as inside, and no tolerance is given for rounding.
bool inside(const Box& in, const Box& out) {
    return in.left >= out.left && in.right <= out.right && in.bottom >= out.bottom && in.top <= out.top;
}

TEST(PassRewardArt, APaintRewardIsItsCanTintedInThePaintsColour) {
    PassFixture pf;
    PassFixture::setExp(552000);
    ASSERT_NE(pf.open(), nullptr);
    // Level 7's free reward is paint 2 (a pink); a coin reward keeps the can hidden.
    const ListItemData* item = ListItemEntity::getInstance().getDataByIndex(17);
    ASSERT_NE(item, nullptr);
    // The item's id is looked up in the paint table, since the list item itself carries no colour.
    const PaintData* paint = PaintEntity::getInstance().getDataById(item->itemid);
    ASSERT_NE(paint, nullptr);
    GameObject* row = pf.row(7);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(PassFixture::activeAt(row, "left/bg/paint"));
    EXPECT_EQ(PassFixture::spriteAt(row, "left/bg/paint"), "paint_can");
    EXPECT_EQ(PassFixture::spriteAt(row, "left/bg/paint/color"), "paint_can_paint");
    // White leaves a sprite's own colours unchanged, so only the paint layer above the tin may
    // carry the tint.
    Color tin = row->find("left/bg/paint")->getComponent<Image>()->color();
    Color got = row->find("left/bg/paint/color")->getComponent<Image>()->color();
    Color want = paint->color();
    EXPECT_FLOAT_EQ(tin.r, 1.0f) << "the tin keeps its own metal colours";
    EXPECT_FLOAT_EQ(tin.b, 1.0f);
    EXPECT_FLOAT_EQ(got.r, want.r);
    EXPECT_FLOAT_EQ(got.g, want.g);
    EXPECT_FLOAT_EQ(got.b, want.b);
    EXPECT_FALSE(PassFixture::activeAt(pf.row(1), "left/bg/paint"));
}

TEST(PassRewardArt, CarTilesLieInsideTheirCards) {
    PassFixture pf;
    PassFixture::setExp(552000);
    ASSERT_NE(pf.open(), nullptr);
    pf.fx.frames(1);
    int cars = 0;
    for (int lv = 1; lv <= 30; ++lv)
        for (const char* side : {"left", "right"}) {
            GameObject* card = pf.row(lv) ? pf.row(lv)->find(side) : nullptr;
            ASSERT_NE(card, nullptr) << lv << side;
            const LevelData* level = LevelEntity::getInstance().getDataByLevel(lv);
            ASSERT_NE(level, nullptr) << lv;
            // The left card shows the level's reward1, the free one, and the right card reward2.
            int index = std::string(side) == "right" ? level->reward2 : level->reward1;
            const ListItemData* item = ListItemEntity::getInstance().getDataByIndex(index);
            if (!item || item->type != static_cast<int>(MaterialItems::Car)) continue;
            ++cars;
            SCOPED_TRACE(std::to_string(lv) + " " + side);
            Box frame = boxOf(card->find("bg")), count = boxOf(card->find("count"));
            EXPECT_TRUE(inside(frame, boxOf(card)));
            EXPECT_TRUE(inside(boxOf(card->find("bg/icon")), frame));
            // With y growing upwards, the frame has to end at or above the upper edge of the count
            // text.
            EXPECT_GE(frame.bottom, count.top) << "the frame covers the reward's count";
        }
    // Without this the test would pass having compared nothing, should the tables hold no car.
    EXPECT_GE(cars, 1) << "the ladder has no car to check";
}

}  // namespace
