// What the HUD shows: hit-point pips, the progress bar and its star markers,
// row judgements with combo and point pop-ups, and the notch layout.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "support/ScreenFixture.h"

using namespace bw;
using bw::test::ScreenFixture;
using bw::test::TestGameOptions;

namespace {

// Drives the HUD through its own calls on a bare level and reads the result back from the scene
// nodes: sprites, text, sizes, positions and scale. Pips, star markers and grades count as hidden
// at local scale 0, while the point pop-ups are switched active and inactive instead. State is
// read straight after a call, and animations are then followed by advancing frames, 60 to the
// second. The notch test stays outside the fixture because it needs its own screen options.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The 100 is the song length that star times are divided by, so a star at 12.5 sits an
        // eighth of the way along the bar.
        level = fx.bareLevel(100);
        hud = fx.openHud();
        // A fatal failure in SetUp keeps the test body from running, so the tests use hud without
        // checking it again.
        ASSERT_NE(hud, nullptr);
    }
    GameObject* pip(int i) const { return hud->bloodBar->find("xuetiao")->child(i); }
    std::string spriteOf(const GameObject* o) const {
        // A node without an Image or a sprite gives an empty name, so a comparison fails instead
        // of a null being dereferenced.
        const Image* img = o->getComponent<Image>();
        return img && img->sprite() ? img->sprite()->name : "";
    }
    float scaleOf(const GameObject* o) const { return o->transform().localScale().x; }
    GameObject* gradeImage(int g) const { return hud->list_pinzhi[static_cast<size_t>(g)]->gameObject(); }

    ScreenFixture fx;
    GameLayer* level = nullptr;
    GameUILayer* hud = nullptr;
};

TEST_F(HudTest, StartsHiddenUntilTheRunBegins) { EXPECT_FLOAT_EQ(scaleOf(hud->gameObject()), 0.0f); }

TEST_F(HudTest, HitPointPipsShowFullEmptyAndUnusedSlots) {
    struct Case {
        int full, cur;
        const char* pips;  // per slot: F full, E empty, - hidden
    };
    const Case cases[] = {{3, 3, "FFF--"}, {3, 2, "FFE--"}, {2, 2, "FF---"}, {4, 1, "FEEE-"}, {3, 0, "EEE--"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pips);
        // One HUD goes through all the cases in turn, so slots must also come back: {2, 2} hides
        // slot 2, then {4, 1} has to show slots 2 and 3 as empty.
        hud->setBloodProgress(c.full, c.cur);
        for (int i = 0; i < 5; ++i) {
            char want = c.pips[i];
            if (want == '-') {
                EXPECT_FLOAT_EQ(scaleOf(pip(i)), 0.0f) << i;
                continue;
            }
            EXPECT_FLOAT_EQ(scaleOf(pip(i)), 1.0f) << i;
            EXPECT_EQ(spriteOf(pip(i)), want == 'F' ? "cj_hp_di_l" : "cj_hp_di") << i;
        }
        std::string text = hud->bloodBar->find("text_blood")->getComponent<Text>()->text();
        EXPECT_EQ(text, "<color=#03E7F8>" + std::to_string(c.cur) + "</color>/" + std::to_string(c.full));
    }
}

TEST_F(HudTest, ProgressBarGrowsWithTheSongAndStopsAtItsWidth) {
    // The full width is 344, so 0.25 gives 0.25 * 344 = 86, and 1.7 is held at 344.
    for (auto [p, w] : {std::pair{0.0f, 0.0f}, {0.25f, 86.0f}, {1.0f, 344.0f}, {1.7f, 344.0f}}) {
        hud->setProgress(p);
        EXPECT_FLOAT_EQ(hud->progressFront->size.x, w) << p;
        EXPECT_FLOAT_EQ(hud->progressFront->size.y, 32.0f);
    }
}

TEST_F(HudTest, StarMarkersSitAtTheirTimesAndLightByName) {
    GameObject* bg = hud->progressBg.get();
    // The markers are looked up before setStarProgress renames them after their star times; a
    // later search for star1 would not find this one.
    GameObject* m1 = bg->find("star1");
    GameObject* m2 = bg->find("star2");
    GameObject* m3 = bg->find("star3");
    // Markers take the times in list order, unsorted: the third gets 12.5 and sits at 12.5 / 100 *
    // 344 - 172 = -129, left of the middle.
    hud->setStarProgress({50.0f, 50.0f, 12.5f, 90.0f});
    EXPECT_NEAR(m1->transform().localPosition().x, 0.0f, 1e-4f) << "half the song is the bar's middle";
    EXPECT_NEAR(m3->transform().localPosition().x, 12.5f / 100 * 344 - 172, 1e-3f);
    EXPECT_EQ(m1->name(), GameUILayer::starMarkerName(50.0f));
    EXPECT_EQ(m2->name(), m1->name()) << "two stars at one time share a name";
    hud->getStar(50.0f);
    EXPECT_EQ(spriteOf(m1), "star2");
    EXPECT_EQ(spriteOf(m2), "star1") << "the first marker of that name lights";
    hud->getStar(90.0f);  // a fourth star has no marker
    EXPECT_EQ(spriteOf(m3), "star1");
}

TEST_F(HudTest, MarkersBeyondTheMapsStarsAreHidden) {
    hud->setStarProgress({30.0f});
    // The used marker has to be found by its new name, while the two spare ones still answer to
    // their old names.
    EXPECT_FLOAT_EQ(scaleOf(hud->progressBg->find(GameUILayer::starMarkerName(30.0f))), 1.0f);
    EXPECT_FLOAT_EQ(scaleOf(hud->progressBg->find("star2")), 0.0f);
    EXPECT_FLOAT_EQ(scaleOf(hud->progressBg->find("star3")), 0.0f);
}

TEST_F(HudTest, AJudgementScoresShowsItsGradeAndAPopupThatFadesAway) {
    Image* comboPlate = hud->text_combo->gameObject()->getComponent<Image>();
    ASSERT_TRUE(comboPlate) << "the combo line has a back-plate";
    EXPECT_FALSE(comboPlate->enabled()) << "no empty plate before the first row";
    MissBlockData row{BlockType::Standard, 2.0f, 3};
    // The 3 passed here equals the row's own 3, which earns grade 3 and 30 points.
    hud->showHitPinZhi(row, 3, "test");
    EXPECT_TRUE(comboPlate->enabled());
    EXPECT_EQ(level->score, 30);
    EXPECT_EQ(hud->Text_score->text(), "30");
    EXPECT_EQ(hud->text_combo->text(), "Combo x3");
    // No frame has passed yet, so this is the scale the animation starts from.
    EXPECT_NEAR(scaleOf(gradeImage(3)), 0.8f, 1e-5f);
    for (int g = 0; g < 3; ++g) EXPECT_FLOAT_EQ(scaleOf(gradeImage(g)), 0.0f);
    ASSERT_FALSE(hud->list_getScoreJump.empty());
    Text* popup = hud->list_getScoreJump[0].get();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->text(), "+30");
    EXPECT_EQ(popup->gameObject()->transform().localPosition().y, -60.0f);

    fx.frames(12);  // 0.2 s: the grade has grown to 1.2
    EXPECT_NEAR(scaleOf(gradeImage(3)), 1.2f, 1e-3f);
    fx.frames(7);  // past 0.3 s: shrunk back and put away
    EXPECT_FLOAT_EQ(scaleOf(gradeImage(3)), 0.0f);
    // That makes 31 frames, about 0.52 s, in which the pop-up has risen 22 units, from -60 to -38.
    fx.frames(12);  // past 0.5 s
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_NEAR(popup->gameObject()->transform().localPosition().y, -38.0f, 1e-3f);
    EXPECT_NEAR(popup->alpha(), 0.0f, 1e-3f);
}

TEST_F(HudTest, AMissResetsTheComboAndAnotherGradeReplacesTheShownOne) {
    hud->showHitPinZhi({BlockType::Standard, 1.0f, 2}, 2, "test");
    // Three frames are 0.05 s, so the first grade is still growing when the miss arrives.
    fx.frames(3);
    hud->showHitPinZhi({BlockType::Standard, 1.5f, 1}, 0, "test");
    EXPECT_EQ(hud->text_combo->text(), "Combo x0");
    EXPECT_FLOAT_EQ(scaleOf(gradeImage(3)), 0.0f);
    EXPECT_NEAR(scaleOf(gradeImage(0)), 0.8f, 1e-5f);
    fx.frames(30);
    EXPECT_FLOAT_EQ(scaleOf(gradeImage(3)), 0.0f) << "the paused perfect animation stays put away";
    // A second perfect restarts its kept animation from 0.8.
    hud->showHitPinZhi({BlockType::Standard, 2.0f, 1}, 1, "test");
    // Resumed from its 0.05 s, the animation would now be at 0.25 s and past its peak; a scale of
    // 1.2 shows it started over.
    fx.frames(12);
    EXPECT_NEAR(scaleOf(gradeImage(3)), 1.2f, 1e-3f);
}

TEST_F(HudTest, CollectsScoreWithoutTouchingComboOrGrades) {
    // This row brings the combo to 1 first, so a coin or star that raised or reset it would show.
    hud->showHitPinZhi({BlockType::Standard, 1.0f, 1}, 1, "test");
    hud->showHitPinZhi({BlockType::Coin, 1.2f, 0}, 1, "test");
    hud->showHitPinZhi({BlockType::Star, 1.4f, 0}, 1, "test");
    EXPECT_EQ(level->score, 10 + 15 + 100);
    EXPECT_EQ(hud->text_combo->text(), "Combo x1");
    // Three pop-ups at once, each its own.
    int shown = 0;
    for (auto& p : hud->list_getScoreJump) shown += p->gameObject()->activeSelf();
    EXPECT_EQ(shown, 3);
    // Pop-ups are taken in call order, so the third one carries the star's points.
    EXPECT_EQ(hud->list_getScoreJump[2]->text(), "+100");
}

TEST(HudNotch, TopBarMovesDownByTheNotchAndGradesSitBelowIt) {
    TestGameOptions o;
    // The notch has to be set before the ScreenFixture is built from these options.
    o.safeTop = 90;
    ScreenFixture fx(o);
    fx.bareLevel();
    GameUILayer* hud = fx.openHud();
    ASSERT_NE(hud, nullptr);
    // The notch is subtracted from the bar's -150, giving -240, and added to the grades' -154,
    // giving -64.
    EXPECT_FLOAT_EQ(hud->gameObject()->find("top")->transform().localPosition().y, -150.0f - 90.0f);
    for (auto& img : hud->list_pinzhi) EXPECT_FLOAT_EQ(img->transform().localPosition().y, 90.0f - 154.0f);
}

}  // namespace
