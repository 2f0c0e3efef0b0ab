// The interface art drawn in the window build, in four scripts: the coin is the
// same gold on the home screen and on the settlement, and a paint reward is its
// can in the paint's colour. Needs a display (the test script runs it under Xvfb).
// With BEATWAY_SHOT_DIR set every frame is kept there for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "../render/Screenshot.h"
#include "boot/GameBoot.h"
#include "config/PaintEntity.h"
#include "frame/Game.h"
#include "frame/LayerManager.h"
#include "gameplay/GameLayer.h"
#include "home/MainLayerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SdlBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "popups/GetWealthLayer.h"
#include "popups/RewardLayer.h"
#include "popups/ShowRewardLayer.h"
#include "profile/Consts.h"
#include "profile/LocalDataScript.h"
#include "result/GameResultLayer.h"
#include "setup/GameSetCarLayer.h"
#include "support/TestGame.h"
#include "util/MyFileUtil.h"

using namespace bw;

namespace {

constexpr int kPaint = 2;  // a pink of the first car

// One game in a real window, with a data folder of its own so that nothing carries over between
// languages. The member order matters: game_ is declared after data_, so it is destroyed first,
// while its folder still exists. Check game() before calling anything else, because steps,
// stepUntil and shoot use game_ without looking.
class ArtShots {
public:
    // When no window can be made, the reason goes into *skip and game_ stays null; the constructor
    // does not fail the test itself. The profile values are written as soon as the Game exists,
    // and the test calls bootGame only afterwards, so the boot already finds a returning player.
    ArtShots(const std::string& language, std::string* skip) : language_(language) {
        GameOptions go;
        go.engine.headless = false;
        go.engine.dataDir = data_.path();
        go.engine.width = 720;
        go.engine.height = 1560;
        go.engine.assetsDir = std::string(BW_SOURCE_DIR) + "/assets";
        // No advertisement covers the screens looked at.
        std::string conf = data_.path() + "/no_ads.conf";
        std::string writeWhy;
        int writeErr = 0;
        MyFileUtil::writeWholeFile(conf, "ad_fill_rate = 0\n", writeWhy, writeErr);
        go.configFiles = {conf};
        std::string err;
        // The backend is made before the Game and handed over to it, so a machine without a usable
        // window is noticed while there is still nothing to undo.
        auto backend = makeWindowBackend(go.engine, &err);
        if (!backend) {
            *skip = "no window: " + err;
            return;
        }
        // Turned on again in the destructor, which also runs after the early return above.
        Log::setStderr(false);
        game_ = std::make_unique<Game>(go, std::move(backend));
        // A returning player at the top of the ladder with level 30 still to claim.
        LocalDataScript::setLocalData<std::string>("language", language);
        LocalDataScript::setLocalData<int32_t>("isChoiceFirstCar", 1);
        LocalDataScript::setLocalData<int32_t>("playCount", 5);
        LocalDataScript::setLocalData<int32_t>("exp", 552000);
        // Marks levels 1 to 29 as claimed on both the free and the VIP track, which leaves level
        // 30 as the first one open.
        for (int lv = 1; lv < 30; ++lv) {
            LocalDataScript::setLocalData<int32_t>("isGetLevelFreeReward" + std::to_string(lv), 1);
            LocalDataScript::setLocalData<int32_t>("isGetLevelVipReward" + std::to_string(lv), 1);
        }
    }
    ~ArtShots() { Log::setStderr(true); }
    Game* game() { return game_.get(); }

    void steps(int n) {
        for (int i = 0; i < n; ++i) game_->step();
    }
    // The condition is tested before each step, so one that already holds costs no frame, and at
    // most `limit` frames are run. It is evaluated once more for the result, so it must give the
    // same answer when asked twice.
    bool stepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) game_->step();
        return done();
    }
    // Saves the frame as NAME_LANGUAGE.png (in BEATWAY_SHOT_DIR when set) and reads it back.
    std::unique_ptr<test::Screenshot> shoot(const std::string& name) {
        const char* keep = std::getenv("BEATWAY_SHOT_DIR");
        std::string file = (keep ? std::string(keep) : data_.path()) + "/" + name + "_" + language_ + ".png";
        // Null stands for both failures, a frame that could not be saved and a file that could not
        // be read back. The language in the file name keeps the four rounds apart when they share
        // one folder: home_US.png, home_CN.png.
        if (!game_->engine().saveScreenshot(file)) return nullptr;
        auto s = std::make_unique<test::Screenshot>(file);
        return s->ok() ? std::move(s) : nullptr;
    }

private:
    std::string language_;
    test::TempDir data_;
    std::unique_ptr<Game> game_;
};

// The pixel at the centre of a node, as the frame stores it (top-left origin).
test::Pixel centrePixel(const test::Screenshot& s, const GameObject* node) {
    // Screen y counts up from the bottom while the picture's rows count down from the top, so y is
    // flipped. In a frame 1560 high, y = 100 is read from row 1459. The picture's own height is
    // used, so the flip fits whatever size was saved.
    Vec2 p = Canvas::canvasToScreen(node->getComponent<Rect>()->canvasCenter());
    return s.at(static_cast<int>(p.x), s.height() - 1 - static_cast<int>(p.y));
}

// Strong red, less green, little blue. 250,190,40 passes; a silver 200,200,200 fails because green
// is not below red, and an orange 250,100,20 fails on too little green.
bool isGold(test::Pixel p) { return p.r > 190 && p.g > 110 && p.g < p.r && p.b < 110; }

std::string describe(test::Pixel p) {
    return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
}

TEST(InterfaceArtScreenshot, CoinsAndPaintRewardsLookTheSameOnEveryScreen) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    for (const char* language : {"US", "CN", "TH", "HI"}) {
        SCOPED_TRACE(language);
        std::string skip;
        ArtShots shots(language, &skip);
        // GTEST_SKIP returns from the whole test, so the first language that gets no window ends
        // the loop for the others too.
        if (!shots.game()) GTEST_SKIP() << skip;
        Game& game = *shots.game();
        ASSERT_TRUE(bootGame(game));
        shots.steps(2);
        // Shots that are not kept in a variable only have to be saved and read back. Colours are
        // measured on three: home, reward_paint and settlement.
        ASSERT_NE(shots.shoot("startload"), nullptr);
        ASSERT_TRUE(shots.stepUntil([] { return MainLayerScript::s_instance() != nullptr; }, 900));
        MainLayerScript* home = MainLayerScript::s_instance();
        // Waiting for the instance only proves that the screen exists; the extra frames let it
        // settle before its coin is measured.
        shots.steps(30);
        auto homeShot = shots.shoot("home");
        ASSERT_NE(homeShot, nullptr);
        GameObject* homeCoin = home->gameObject()->find("top/coins/icon");
        ASSERT_NE(homeCoin, nullptr);
        EXPECT_TRUE(isGold(centrePixel(*homeShot, homeCoin))) << describe(centrePixel(*homeShot, homeCoin));

        home->onClickPassTicket();
        shots.steps(60);
        ASSERT_NE(shots.shoot("pass"), nullptr);

        ShowRewardLayer* reward = ShowRewardLayer::show(MaterialItems::Paint, kPaint, 0);
        ASSERT_NE(reward, nullptr);
        shots.steps(40);
        auto rewardShot = shots.shoot("reward_paint");
        ASSERT_NE(rewardShot, nullptr);
        // The paint's band on the can, below the drips, wears the paint's colour.
        GameObject* can = reward->gameObject()->find("bg/paint/color");
        ASSERT_NE(can, nullptr);
        Color want = PaintEntity::getInstance().getDataById(kPaint)->color();
        Vec2 c = can->getComponent<Rect>()->canvasCenter();
        // Canvas y grows upwards, so subtracting moves down: on a can 200 units high the sample
        // lies 40 below the centre. The offset follows the can's own height and so survives a
        // change of its size.
        Vec2 band = Canvas::canvasToScreen({c.x, c.y - Rect::sizeOf(can).y * 0.2f});
        test::Pixel got = rewardShot->at(static_cast<int>(band.x), rewardShot->height() - 1 - static_cast<int>(band.y));
        // The margin of 40 asks for a clear pink, so a grey or uncoloured can with red close to
        // green fails. The next check looks at the paint's own data: if kPaint were changed to a
        // paint that is not redder than green, it would fail there and show that the expectation
        // no longer fits.
        EXPECT_GT(got.r, got.g + 40) << describe(got) << " is not the pink paint";
        EXPECT_GT(want.r, want.g);
        reward->onClickGet();

        if (GameObject* gift = LayerManager::showLayer(LayerManager::Layer::RewardLayer, false)) {
            gift->getComponent<RewardLayer>()->init(static_cast<int>(Consts::CurShopShowTab::Paint), kPaint,
                                                    static_cast<int>(RewardSource::GuideGive));
            shots.steps(40);
            ASSERT_NE(shots.shoot("gift_paint"), nullptr);
            // The gift is removed directly and not through its button, so that it does not cover
            // the next layer's shot.
            GameObject::destroy(gift);
        }
        shots.steps(2);
        if (GameObject* wealth = LayerManager::showLayer(LayerManager::Layer::GetWealthLayer, false)) {
            wealth->getComponent<GetWealthLayer>()->init(1);
            shots.steps(40);
            ASSERT_NE(shots.shoot("wealth"), nullptr);
            GameObject::destroy(wealth);
        }
        shots.steps(2);

        home->onClickSongList(false);
        home->enterGame(1004, LayerManager::Layer::MainLayer, 0);
        // Only a few frames, to catch the loading screen while it is still up; the wait below then
        // runs until the car setup has replaced it.
        shots.steps(3);
        ASSERT_NE(shots.shoot("songload"), nullptr);
        ASSERT_TRUE(shots.stepUntil([] { return GameSetCarLayer::s_instance() != nullptr; }, 1200));
        shots.steps(45);
        ASSERT_NE(shots.shoot("setcar"), nullptr);

        // Tap to play, then end the run as soon as it is under way.
        GameSetCarLayer::s_instance()->tapToPlay();
        // Fetched after the tap and then used through to GameOver, so this pointer has to stay
        // valid across the steps in between.
        GameLayer* level = GameLayer::s_instance();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(shots.stepUntil([level] { return level->gameState == Consts::GameState::Gaming; }, 600));
        shots.steps(30);
        // Score and gold are set by hand, so the settlement has amounts to show without the song
        // being played through.
        level->score = 12345;
        level->gold = 180;
        level->GameOver(true);
        // The settlement has to exist within 10 frames of the end of the run. The 240 frames after
        // that give it time to finish its entrance before the coin is sampled.
        ASSERT_TRUE(shots.stepUntil([] { return GameResultLayer::s_instance() != nullptr; }, 10));
        shots.steps(240);
        auto resultShot = shots.shoot("settlement");
        ASSERT_NE(resultShot, nullptr);
        GameObject* resultCoin = GameResultLayer::s_instance()->gameObject()->find("top/bar/coins/icon");
        ASSERT_NE(resultCoin, nullptr);
        test::Pixel settled = centrePixel(*resultShot, resultCoin);
        EXPECT_TRUE(isGold(settled)) << describe(settled) << ": the settlement's coin is not the home screen's gold";
    }
}

}  // namespace
