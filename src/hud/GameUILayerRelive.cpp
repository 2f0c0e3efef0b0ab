// GameUILayer: the revive offer, its countdown and its rewarded video.
#include "audio/AudioScript.h"
#include "frame/TimerSlot.h"
#include "gameplay/CarScript.h"
#include "gameplay/GameLayer.h"
#include "hud/GameUILayer.h"
#include "hud/KeyedText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "services/AdBannerUtil.h"
#include "services/AdVideoUtil.h"
#include "services/AnalyticsUtil.h"
#include "util/AtlasUtil.h"
#include "util/SpriteDigits.h"

namespace bw {

namespace {

// This and playPercent fall back to an empty name and 0 when no level exists, so the event calls
// need no check of their own.
std::string songName() {
    GameLayer* level = GameLayer::s_instance();
    return level ? level->songData.song_name : std::string();
}

int playPercent() {
    GameLayer* level = GameLayer::s_instance();
    return level ? level->getMusicPlayPercent() : 0;
}

}  // namespace

void GameUILayer::showRelive() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound("enter_revive", 1.0f);
    if (panel_relive) panel_relive->setActive(true);
    // Only a new offer refills the time. startReliveCountdown leaves it alone, which lets an
    // interrupted offer continue.
    restReliveTime = reliveNeedTime;
    // Also sets reliveDigit_: with 4 s the first step computes 4 again, so the tick sound waits
    // until the number really changes.
    showReliveDigit(static_cast<int>(restReliveTime));
    if (img_timer_progress) img_timer_progress->fillAmount = 1;
    int p = playPercent();
    std::string percent = std::to_string(p) + "%";
    if (text_progress1) text_progress1->setText(percent);
    if (text_progress2) text_progress2->setText(KeyedText::format("continue_from", percent));
    startReliveCountdown();
    AnalyticsUtil::LogEventWithParam("enter_revive", {{"songname", songName()}, {"percent", std::to_string(p)}});
    AdBannerUtil::show();
}

void GameUILayer::startReliveCountdown() {
    TimerSlot* t = reliveTimer_.get();
    if (!t) return;
    // Drops a repeat that may still be running; two at once would make the time run at double
    // speed.
    t->cancelInvoke();
    reliveCounting_ = true;
    Ref<GameUILayer> self(this);
    t->invokeRepeating(
        [self] {
            if (GameUILayer* me = self.get()) me->reliveStep();
        },
        kReliveStep, kReliveStep);
}

void GameUILayer::stopReliveCountdown() {
    reliveCounting_ = false;
    if (TimerSlot* t = reliveTimer_.get()) t->cancelInvoke();
}

// Time is counted in steps, not read from a clock: each call takes off kReliveStep, so an offer of
// 4 s ends at the 134th step. Running out has the same result as declining.
void GameUILayer::reliveStep() {
    // A step that still arrives after the stop must not take time off or end the run.
    if (!reliveCounting_) return;
    restReliveTime -= kReliveStep;
    if (restReliveTime <= 0) {
        stopReliveCountdown();
        endRelive();
        return;
    }
    // Adding 1 keeps the number from showing 0 while time is left: 3.97 shows 4, 2.99 shows 3 and
    // 0.5 shows 1.
    int digit = static_cast<int>(restReliveTime) + 1;
    if (img_timer_progress) img_timer_progress->fillAmount = restReliveTime / reliveNeedTime;
    // Many steps share one number, so the picture and the sound change only when it does.
    if (digit != reliveDigit_) {
        showReliveDigit(digit);
        if (AudioScript* a = AudioScript::getAudioScript()) a->playSound("second", 1.0f);
    }
}

void GameUILayer::showReliveDigit(int digit) {
    reliveDigit_ = digit;
    if (img_reliveRestTime)
        SpriteDigits::show(img_reliveRestTime->gameObject(), AtlasUtil::getAtlas_game(), "fh_t_", digit);
}

void GameUILayer::onClickRelive() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
    // The clock stands still while the video is on, so the offer cannot run out behind it.
    // restReliveTime keeps its value for a later restart.
    stopReliveCountdown();
    GameObject* btnObj = panel_relive ? panel_relive->find("btn_relive") : nullptr;
    Button* btn = btnObj ? btnObj->getComponent<Button>() : nullptr;
    Ref<GameUILayer> self(this);
    bool shown = AdVideoUtil::ShowOrSayNoAd(
        gameObject(), btn,
        [self](bool watched) {
            if (GameUILayer* me = self.get()) me->onReliveAdResult(watched);
        },
        "revive", "revive");
    // No video came up, so the countdown resumes at once. Otherwise onReliveAdResult decides how
    // the offer goes on.
    if (!shown) startReliveCountdown();
    AnalyticsUtil::LogEventWithParam("click_adrevive", {{"songname", songName()}});
}

// Only a video watched to the end revives the car; the countdown was already stopped by
// onClickRelive, so nothing can end the run in between.
void GameUILayer::onReliveAdResult(bool watched) {
    if (!watched) {
        // Closed early: the offer goes on from where it stopped.
        startReliveCountdown();
        return;
    }
    if (panel_relive) panel_relive->setActive(false);
    if (CarScript* car = CarScript::s_instance())
        car->relive();
    else
        Log::warn("GameUILayer.onReliveAdResult: no car to revive");
    AdBannerUtil::hide();
    AnalyticsUtil::LogEventWithParam("click_adrevive_success",
                                     {{"songname", songName()}, {"percent", std::to_string(playPercent())}});
}

void GameUILayer::onClickNoRelive() {
    // Stopped first, so no later step can call endRelive a second time.
    stopReliveCountdown();
    endRelive();
}

// Shared end for a refused and an expired offer; both finish the run with GameOver(false).
void GameUILayer::endRelive() {
    if (panel_relive) panel_relive->setActive(false);
    AdBannerUtil::hide();
    if (GameLayer* level = GameLayer::s_instance()) level->GameOver(false);
}

}  // namespace bw
