/*
 * Runs the frame-rate read-out at a fixed 50 frames a second and checks the text object it makes
 * for itself, where that is placed, and when its text changes.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "support/TestGame.h"
#include "util/ShowFPS.h"

using namespace bw;

TEST(ShowFPS, MakesItsTextNearTheTopAndRefreshesEveryHalfSecond) {
    test::TestGameOptions o;
    o.fps = 50;  // 1/50 s steps: the read-out is exactly 50
    test::TestGame g(o);
    auto* fps = GameObject::create("fps")->addComponent<ShowFPS>();
    g.frames(1);
    Text* text = fps->text.get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->fontSize, 22);
    EXPECT_EQ(text->gameObject()->parent(), fps->gameObject());
    Vec3 p = text->gameObject()->transform().localPosition();
    // Pixel y 1540 lies 20 below the top of a 1560-pixel screen, halfway across its width.
    Vec2 want = Canvas::screenToCanvas({360, 1540});
    EXPECT_FLOAT_EQ(p.x, want.x);
    EXPECT_FLOAT_EQ(p.y, want.y);

    EXPECT_EQ(text->text(), "");
    g.frames(24);  // 0.5 s in all
    EXPECT_EQ(text->text(), "fps:50");
    Time::setTimeScale(0);  // a paused game still shows its real frame rate
    // Clearing the text first means the second "fps:50" can only come from a fresh update, made
    // while scaled time stands still.
    text->setText("");
    g.frames(25);
    EXPECT_EQ(text->text(), "fps:50");
}
