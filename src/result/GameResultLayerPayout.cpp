// GameResultLayer: the payout, made once when the screen is created, while
// the run's level still exists.
#include <algorithm>
#include <exception>

#include "config/StickerEntity.h"
#include "config/WheelEntity.h"
#include "frame/Game.h"
#include "gameplay/GameLayer.h"
#include "mymusic/OwnSongRules.h"
#include "pass/PassGiveCarLayer.h"
#include "pass/PassTicketLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "popups/RewardLayer.h"
#include "popups/TurntableLayer.h"
#include "profile/GameData.h"
#include "profile/GameTempData.h"
#include "profile/LocalDataScript.h"
#include "profile/TesterSwitches.h"
#include "result/GameResultLayer.h"
#include "rules/ResultRules.h"
#include "rules/SongStars.h"
#include "services/AnalyticsUtil.h"
#include "services/AttributionUtil.h"
#include "util/CommonUtil.h"

namespace bw {

namespace {

// Full size of the experience bar; showLevelPanel scales the width by progress and keeps the
// height fixed.
constexpr float kLevelBarWidth = 466;
constexpr float kLevelBarHeight = 26;

// The run whose settlement has paid, so a second settlement of the same run
// (however it came to be opened) pays nothing.
struct PaidRun {
    // Holds just the latest paid run: payout compares it with the current GameLayer and then
    // overwrites it, so a new level object counts as a new run.
    Ref<GameLayer> run;
};

// 1 or 2 when `songId` is today's first or second song of the pass panel, else 0.
int passSongSlot(int songId) {
    // Without a pass panel there is no pair of songs to match, so the song earns its score only
    // once in payPassExperience.
    PassTicketLayer* pass = PassTicketLayer::s_instance();
    if (!pass) return 0;
    if (songId == pass->firstSongId) return 1;
    if (songId == pass->secondSongId) return 2;
    return 0;
}

// May be null, so callers test it before reading the wheel or sticker id; a missing car just means
// no bonus.
const LocalCarData* usingCar() { return GameData::getLocalCarData(GameData::getUsingCar()); }

// A stored counter that cannot be negative; an impossible value reads as absent.
int storedCount(const std::string& key, int defaultValue) {
    // The stored value itself is left as it is; payPassExperience writes the corrected "exp" back
    // on its own.
    int v = LocalDataScript::getLocalData<int32_t>(key, defaultValue);
    if (v >= 0) return v;
    Log::warn("GameResultLayer: stored " + key + " = " + std::to_string(v) + " is impossible; read as absent");
    return defaultValue;
}

void setText(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.get()) text->setText(s);
}

// A null root, an unknown path and an object without a Text all give null, so callers skip a label
// the template lacks.
Text* textAt(GameObject* root, const char* path) {
    GameObject* o = root ? root->find(path) : nullptr;
    return o ? o->getComponent<Text>() : nullptr;
}

}  // namespace

// The order of steps matters: run_ is filled first and read by the rest, the old level is read
// before experience is added, the turntable multiplier before gold is paid, and `star` is settled
// before the buttons are chosen. The early returns also skip openFollowUp, so a refused settlement
// opens no gift.
void GameResultLayer::payout() {
    if (paid_) return;
    // Set before the work, so a later call on this screen does nothing even when the first one
    // stopped halfway.
    paid_ = true;
    GameLayer* level = GameLayer::s_instance();
    if (!level) {
        Log::warn("GameResultLayer: opened without a run; nothing is paid");
        return;
    }
    PaidRun& paid = Game::current().state<PaidRun>();
    if (paid.run.get() == level) {
        Log::warn("GameResultLayer: this run was paid out already; nothing is paid again");
        return;
    }
    // Marked before the first payment: if a step below throws, reopening the settlement for this
    // run cannot repeat what was already given.
    paid.run = Ref<GameLayer>(level);
    // Copies the figures, so the later steps read run_ and not the level object. The leading true
    // marks a run as present, which openFollowUp checks.
    run_ = {true, level->songID, level->score, level->star, level->gold, level->passTime, level->songAllTime};

    // A throw ends the remaining steps of this block but takes nothing back; it is logged, and the
    // follow-up still opens.
    try {
        playCount_ = GameData::addPlayCount();
        AnalyticsUtil::setUserData("play_count", std::to_string(playCount_));
        songId = run_.songID;
        if (Text* t = text_songName.get()) {
            // Markup characters in a song name must show as plain text.
            t->richText = false;
            t->setText(songNameOf(songId));
        }
        // Has to be read before payPassExperience, since showLevelPanel finds a level-up by
        // comparing against it.
        const int levelBefore = PassTicketLayer::getCurLevel();

        int wheelBonus = 0;
        // The bonus stays 0 when there is no car in use or its wheel has no entry.
        if (const LocalCarData* car = usingCar())
            if (const WheelData* w = WheelEntity::getInstance().getDataById(car->wheel))
                wheelBonus = ResultRules::truncBonus(w->addScore, run_.score);
        setText(text_score, ResultRules::scoreLine(run_.score, wheelBonus));
        recordBest(wheelBonus);
        if (OwnSongRules::paysPassExperience(songId))
            payPassExperience();
        else
            Log::info("GameResultLayer: song " + std::to_string(songId) +
                      " is the player's own music; it pays coins but no pass experience");
        AnalyticsUtil::setUserData("bplevel", std::to_string(PassTicketLayer::getCurLevel()));
        // Runs for the player's own music too; no experience was added then, so the level is
        // unchanged and the panel just shows the current progress.
        showLevelPanel(levelBefore);

        // Must come before payGold, which multiplies by zhuanpan_beishu. The turntable's
        // multiplier is taken over only when its ad was watched.
        if (TurntableLayer* wheel = TurntableLayer::s_instance()) {
            isWatchZhuanPanAd = wheel->isWatchAd;
            if (isWatchZhuanPanAd) zhuanpan_beishu = wheel->beishu;
        }
        payGold();
        recordStars();
        // Tests `star` as recordStars left it, not run_.star, so the tester's switch also decides
        // the buttons. Zero to two stars offer a replay, three offer the like button instead.
        if (star < 1) {
            if (GameObject* b = btn_replay.get()) b->setActive(true);
            if (GameObject* b = btn_shoucang.get()) b->setActive(false);
        } else {
            checkStarMilestone();
            const bool three = star == 3;
            if (GameObject* b = btn_replay.get()) b->setActive(!three);
            if (GameObject* b = btn_shoucang.get()) b->setActive(three);
            if (three) {
                const LocalSongData* rec = GameData::getLocalSongData(songId);
                // A song without a record shows as not liked.
                setLikeSprite(rec && rec->isLike == 1);
                countReviewRequest();
            }
        }
    } catch (const std::exception& e) {
        Log::error(std::string("GameResultLayer.payout: ") + e.what());
    }
    openFollowUp();
}

void GameResultLayer::recordBest(int wheelBonus) {
    const LocalSongData* rec = GameData::getLocalSongData(songId);
    if (!rec) {
        Log::warn("GameResultLayer: song " + std::to_string(songId) + " has no record; no best score kept");
        return;
    }
    // Summed in 64 bits, so a score near the int limit plus a bonus cannot wrap to a negative
    // total. A score of 1000 with a bonus of 150 gives 1150, which replaces a stored best of 1100.
    long long total = static_cast<long long>(run_.score) + std::max(wheelBonus, 0);
    int best = rec->bestScore;
    if (best < 0) {
        Log::warn("GameResultLayer: song " + std::to_string(songId) + " has an impossible best score " +
                  std::to_string(best) + "; read as none");
        best = 0;
    }
    // Equalling the old best is no new best, and a run of 0 points is none either, even on a song
    // never scored before.
    if (total > 0 && total > best) {
        // The record is read-only here, so a copy is edited and handed back whole, which keeps its
        // other fields.
        LocalSongData changed = *rec;
        changed.bestScore = static_cast<int>(std::min<long long>(total, INT32_MAX));
        GameData::changeLocalSongData(changed);
        isBestScore = true;
        if (GameObject* badge = gameObject()->find("top/data/newBest")) badge->setActive(true);
    }
}

// A pass song earns its score once more, on top of every run's experience.
// A slot already marked played earns nothing extra: the double is once a day.
void GameResultLayer::payPassExperience() {
    // A negative score counts as 0, so a run never takes experience away.
    const int score = std::max(run_.score, 0);
    // A negative stored total is put back to 0 first; otherwise the additions below would start
    // from under zero.
    if (LocalDataScript::getLocalData<int32_t>("exp", 0) < 0)
        LocalDataScript::setLocalData<int32_t>("exp", storedCount("exp", 0));
    if (GameTempData::isPassTicketSong()) {
        int slot = passSongSlot(songId);
        if (slot != 0) {
            // The date leads the key, so each day starts with a fresh record for each of the two
            // slots.
            std::string key = CommonUtil::getCurYearMonthDay() + "PassTicketSong" + std::to_string(slot);
            std::string before = LocalDataScript::getLocalData<std::string>(key, "");
            // This rfind is a test for a prefix. The underscore after the id keeps song 12 from
            // matching "123_1_500", and a record of another song or with played flag 0 does not
            // match, so it is overwritten.
            if (before.rfind(std::to_string(songId) + "_1_", 0) == 0) {
                Log::warn("GameResultLayer: pass song " + std::to_string(songId) + " was played today already");
            } else {
                // Records both halves of the double: a score of 500 on song 12 stores "12_1_1000",
                // while 500 is added here and 500 at the end. 2LL keeps the doubling from
                // overflowing int.
                LocalDataScript::setLocalData<std::string>(key, std::to_string(songId) + "_1_" +
                                                                    std::to_string(2LL * score));
                // Only the extra half; the ordinary half follows below for pass songs and others
                // alike.
                LocalDataScript::addLocalData("exp", score);
            }
        }
    }
    LocalDataScript::addLocalData("exp", score);
}

void GameResultLayer::showLevelPanel(int levelBefore) {
    GameObject* panel = trans_level.get();
    const int level = PassTicketLayer::getCurLevel();
    const int exp = storedCount("exp", 0);
    const int target = PassTicketLayer::getNeedExp(level);
    // The panel is optional, but the level-up check below still runs without it. With 50 of 200
    // experience the bar is a quarter of 466, that is 116.5 wide.
    if (panel) {
        if (Text* t = textAt(panel, "lv/Text")) t->setText(std::to_string(level + 1));
        if (Text* t = textAt(panel, "progress_bg/Text")) t->setText(std::to_string(exp) + "/" + std::to_string(target));
        if (GameObject* bar = panel->find("progress_bg/progress_front"))
            if (Rect* r = bar->getComponent<Rect>())
                r->size = {ResultRules::barWidth(exp, target, kLevelBarWidth), kLevelBarHeight};
    }
    // After a level-up the reward button takes the place of the progress panel.
    if (level > levelBefore) {
        if (panel) panel->setActive(false);
        if (Button* b = btn_getReward.get()) b->gameObject()->setActive(true);
    }
}

void GameResultLayer::payGold() {
    int stickerBonus = 0;
    if (const LocalCarData* car = usingCar())
        if (const StickerData* s = StickerEntity::getInstance().getDataById(car->sticker))
            stickerBonus = ResultRules::truncBonus(s->addGold, run_.gold);
    // Written as a negated test so that NaN is caught along with zero and negative values; each of
    // them pays the plain amount.
    if (!(zhuanpan_beishu > 0)) zhuanpan_beishu = 1;
    // The line and the payment use the same three inputs. With multiplier 2, 100 coins and a bonus
    // of 10 the label reads "+200(+20)" and 220 coins are paid.
    setText(text_getGold, ResultRules::goldLine(zhuanpan_beishu, run_.gold, stickerBonus));
    GameData::changeGold(ResultRules::goldPaid(zhuanpan_beishu, run_.gold, stickerBonus), "pass_reward");
}

// The best stars only ever grow. The tester's three-star switch counts as the
// run's own stars, so a switched-on run can never lower a record.
void GameResultLayer::recordStars() {
    // Settled before the record is looked up, so payout can choose the buttons even for a song
    // without one.
    star = std::clamp(run_.star, 0, 3);
    if (seam<TesterSwitches>().isSanXing()) star = 3;
    const LocalSongData* rec = GameData::getLocalSongData(songId);
    if (!rec) return;
    const int stored = SongStars::of(*rec);
    const int best = std::max(stored, star);
    // Compares with the raw starNum, not with `stored`: a raw count that differs from what
    // SongStars reads is rewritten even when this run brings no better result.
    if (best == rec->starNum) return;
    // An impossible stored count is put right here, as the best the record can show.
    if (stored != rec->starNum)
        Log::warn("GameResultLayer: song " + std::to_string(songId) + " has an impossible star count " +
                  std::to_string(rec->starNum) + "; stored as " + std::to_string(best));
    LocalSongData changed = *rec;
    changed.starNum = best;
    GameData::changeLocalSongData(changed);
}

// Runs after recordStars, so the total includes this run. A total of 23 gives milestone 20 and
// sends "star_20" once; at 24 the stored flag stops it.
void GameResultLayer::checkStarMilestone() {
    const int total = SongStars::total(GameData::songDataList());
    AnalyticsUtil::setUserData("total_star", std::to_string(total));
    const int milestone = ResultRules::starMilestone(total);
    if (milestone == 0) return;
    const std::string key = "isSendToAttributionStar" + std::to_string(milestone);
    if (LocalDataScript::getLocalData<int32_t>(key, 0) != 0) return;
    AttributionUtil::sendEvent(AttributionUtil::tokenOf("star_" + std::to_string(milestone)));
    // Set after sending, so if sendEvent throws, the flag stays clear and a later run tries again.
    LocalDataScript::setLocalData<int32_t>(key, 1);
    AnalyticsUtil::LogEvent("Star" + std::to_string(milestone));
}

void GameResultLayer::countReviewRequest() {
    if (LocalDataScript::getLocalData<int32_t>("isRate5Star", 0) != 0) return;
    // Counts the current run as well, so the third three-star run is the first that reviewDue can
    // accept. Counting stops once "isRate5Star" is set.
    const int count = storedCount("star3Count", 0) + 1;
    LocalDataScript::setLocalData<int32_t>("star3Count", count);
    const int shownToday = storedCount("ShowReviewLayerCount_" + CommonUtil::getCurYearMonthDay(), 0);
    if (ResultRules::reviewDue(count, shownToday)) isShowReviewLayer = true;
}

// Opens at most one follow-up, the first that applies: the gift of the first play, that of the
// second, a pass car, and otherwise showCar. The returns keep two of them from opening over each
// other.
void GameResultLayer::openFollowUp() {
    try {
        if (!run_.present) return;
        if (playCount_ == 1) {
            // A first choice of 3 gives car 12; any other value, or none stored, gives car 11.
            int car = LocalDataScript::getLocalData<int32_t>("firstChoiceCar", 0) == 3 ? 12 : 11;
            RewardLayer::open(Consts::CurShopShowTab::Car, car, RewardSource::GuideGive);
            AnalyticsUtil::LogEvent("tutorial_enter_settlement_1");
            AnalyticsUtil::LogEvent("tutorial_receive_gift_1");
            return;
        }
        if (playCount_ == 2) {
            RewardLayer::open(Consts::CurShopShowTab::Sticker, 3, RewardSource::GuideGive);
            AnalyticsUtil::LogEvent("tutorial_receive_gift_2");
            AnalyticsUtil::LogEventWithParam("tutorial_enter_settlement_2", {{"songname", songNameOf(songId)}});
            return;
        }
        if (LocalDataScript::getLocalData<int32_t>("passGiveCarPercent", 0) >= 100) {
            // An id of 0 means there is no car to give, and control falls through to showCar.
            if (int car = PassGiveCarLayer::getNextRewardCar(); car != 0) {
                RewardLayer::open(Consts::CurShopShowTab::Car, car, RewardSource::PassGive);
                return;
            }
        }
        showCar();
    } catch (const std::exception& e) {
        Log::error(std::string("GameResultLayer.openFollowUp: ") + e.what());
    }
}

}  // namespace bw
