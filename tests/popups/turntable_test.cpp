// The coin-multiplier wheel: its sectors, its swing, the coins it shows, and
// every way out ending the run with success once.
#include <gtest/gtest.h>

#include "config/StickerEntity.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "popups/TurntableLayer.h"
#include "profile/GameData.h"
#include "services/AdManager.h"
#include "support/ScreenFixture.h"
#include "util/LanguageManager.h"

using namespace bw;
using bw::test::ScreenFixture;

namespace {

// Drives the wheel that sits on a panel of the HUD, over a bare level holding 200 gold. Activating
// the panel starts the swing and a five-second countdown; the tests then step frames at 60 a
// second, click buttons and read the pointer's angle. This log line marks the end of the run, so
// counting it shows whether a way out fired, and fired only once.
const char* const kSuccess = "GameLayer.GameOver: the run ends, success";

class TurntableTest : public ::testing::Test {
protected:
    void SetUp() override {
        level = fx.bareLevel();
        level->gold = 200;
        hud = fx.openHud();
        ASSERT_NE(hud, nullptr);
        // The component is reached through its panel because the wheel has no instance until the
        // panel is shown.
        wheel = hud->panel_zhuanpan->getComponent<TurntableLayer>();
        ASSERT_NE(wheel, nullptr);
    }
    void show() { hud->panel_zhuanpan->setActive(true); }
    float pointer() const {
        // Brings an angle above 180 into the signed range the tests compare with: 310 becomes -50.
        float z = wheel->trans_zhizhen->transform().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }

    ScreenFixture fx;
    GameLayer* level = nullptr;
    GameUILayer* hud = nullptr;
    TurntableLayer* wheel = nullptr;
};

TEST_F(TurntableTest, EachAngleFallsInItsSector) {
    struct Case {
        float angle, beishu;
    };
    // A sector includes its lower edge and not its upper one: 3 runs from -8.7 up to but not
    // including 8.7, 2.5 reaches to -23.5 and 23.5, 2 to -38 and 38, and everything beyond gives
    // 1.5. Angles above 180 are read as negative, so 350 counts as -10 and gives 2.5.
    const Case cases[] = {
        {-50, 1.5f},   {-45, 1.5f}, {-38, 2},     {-30, 2},    {-23.5f, 2.5f}, {-10, 2.5f}, {-8.7f, 3},
        {0, 3},        {8.69f, 3},  {8.7f, 2.5f}, {20, 2.5f},  {23.5f, 2},     {37.9f, 2},  {38, 1.5f},
        {49.9f, 1.5f}, {50, 1.5f},  {60, 1.5f},   {180, 1.5f}, {310, 1.5f},    {350, 2.5f}, {300.5f, 1.5f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(wheel->beiShuAt(c.angle), c.beishu) << c.angle;
}

TEST_F(TurntableTest, ShownItSwingsAcrossTheSectorsAndShowsTheCoinsUnderThePointer) {
    EXPECT_EQ(TurntableLayer::s_instance(), nullptr);
    show();
    EXPECT_EQ(TurntableLayer::s_instance(), wheel);
    // beishu stays at 1 while the wheel swings; the value under the pointer comes from
    // getCurBeiShu.
    EXPECT_FLOAT_EQ(wheel->beishu, 1.0f);
    EXPECT_FALSE(wheel->isWatchAd);
    // Two seconds take the pointer from the middle to -50, and two more take it across to 50.
    fx.frames(120);
    EXPECT_NEAR(pointer(), -50.0f, 0.5f);
    fx.frames(120);
    EXPECT_NEAR(pointer(), 50.0f, 0.5f);
    fx.frames(30);  // the swing starts over from the middle, before the wheel closes at 5 s
    EXPECT_LT(pointer(), 0.0f);
    EXPECT_GT(pointer(), -50.0f);
    fx.frames(1);
    int shown = std::stoi(wheel->text_gold->text());
    // The product is cut to a whole number, not rounded: 205 coins at 1.5 make 307.5 and show as
    // 307.
    EXPECT_EQ(shown, static_cast<int>(wheel->getCurBeiShu() * static_cast<float>(wheel->getGold)));
}

TEST_F(TurntableTest, TheCoinsIncludeTheStickersBonus) {
    LocalCarData car = *GameData::getLocalCarData(GameData::getUsingCar());
    const StickerData* sticker = StickerEntity::getInstance().getDataById(car.sticker);
    ASSERT_NE(sticker, nullptr);
    show();
    // addGold is a share of the level's gold, cut to whole coins: 0.25 would add 50 to the 200.
    EXPECT_EQ(wheel->getGold, 200 + static_cast<int>(sticker->addGold * 200));
    // Without this a sticker that adds nothing would satisfy the line above.
    EXPECT_GT(wheel->getGold, 200);
}

TEST_F(TurntableTest, NoThanksEndsTheRunWithSuccessOnceAndRemovesTheWheel) {
    LogCapture log;
    show();
    fx.frames(10);
    wheel->btn_noThanks->click();
    EXPECT_EQ(log.count(kSuccess), 1);
    EXPECT_EQ(TurntableLayer::s_instance(), nullptr) << "the settlement sees no watched video";
    // 400 frames run well past the 300 at which the countdown would have ended the run again.
    fx.frames(400);
    EXPECT_EQ(log.count(kSuccess), 1) << "the automatic end was cancelled";
}

TEST_F(TurntableTest, LeftAloneItEndsTheRunAfterFiveSeconds) {
    LogCapture log;
    show();
    // Five seconds are 300 frames, so frame 299 must still be quiet and the next one must end the
    // run.
    fx.frames(299);
    EXPECT_FALSE(log.contains(kSuccess));
    fx.frames(1);
    EXPECT_EQ(log.count(kSuccess), 1);
}

TEST_F(TurntableTest, WithoutAVideoItSaysSoAndTheWheelStaysAndSwingsOn) {
    AdManager::setOpenAd(false);  // advertising off: no video can be had
    LogCapture log;
    show();
    fx.frames(30);
    wheel->btn_ad_get->click();
    EXPECT_TRUE(log.contains("toast: " + LanguageManager::getValueByKey("no_ad")));
    EXPECT_FALSE(wheel->isWatchAd);
    EXPECT_FLOAT_EQ(wheel->beishu, 1.0f);
    float at = pointer();
    fx.frames(10);
    EXPECT_NE(pointer(), at);
    // The click is reported even though no video could be played.
    EXPECT_TRUE(fx.wasSent("param:ad_reward_click{placement=TurntableLayer,type=turntable}"));
    // 30 + 10 + 260 frames make the full 300, so the failed click neither stopped nor restarted
    // the countdown.
    fx.frames(260);
    EXPECT_EQ(log.count(kSuccess), 1) << "the five seconds still run out";
}

TEST_F(TurntableTest, RevealingNoThanksFadesItIn) {
    show();
    GameObject* btn = wheel->btn_noThanks->gameObject();
    // Hidden first, so that the call below has to activate it.
    btn->setActive(false);
    wheel->onInvokeShowNoThanks();
    EXPECT_TRUE(btn->activeSelf());
    Text* label = btn->getComponent<Text>();
    EXPECT_NEAR(label->alpha(), 0.0f, 1e-4f);
    // The fade may change only the alpha; the label's blue must still read 102 of 255, which is
    // 0.4.
    EXPECT_NEAR(label->color().b, 102 / 255.0f, 1e-4f);
    fx.frames(30);
    EXPECT_NEAR(label->alpha(), 1.0f, 1e-3f);
}

}  // namespace
