// GameUILayer: the pause panel and the double-tap lesson.
#include "audio/AudioScript.h"
#include "frame/TimerSlot.h"
#include "gameplay/CarScript.h"
#include "gameplay/GameLayer.h"
#include "hud/GameUILayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "services/AnalyticsUtil.h"
#include "util/CommonUtil.h"

namespace bw {

void GameUILayer::onClickPause() {
    GameLayer* level = GameLayer::s_instance();
    // Only a going run pauses: a dead car waits for its revive offer, and a
    // panel over it would offer a Continue back into the run.
    if (!level || level->isArriveEndFlag || level->gameState != Consts::GameState::Gaming) return;
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound("enter_revive", 1.0f);
    if (panel_pause) panel_pause->setActive(true);
    level->gamePause();
}

void GameUILayer::onClickContinue() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
    if (panel_pause) panel_pause->setActive(false);
    if (GameLayer* level = GameLayer::s_instance()) level->gameResume();
}

void GameUILayer::onClickExit() {
    if (panel_pause) panel_pause->setActive(false);
    Time::setTimeScale(1);
    if (GameLayer* level = GameLayer::s_instance()) level->GameOver(false);
}

void GameUILayer::guideDoubleClick() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound("guide", 1.0f);
    if (panel_doubleClickGuide) panel_doubleClickGuide->setActive(true);
    lessonShowing_ = true;
    // The run holds still under the lesson, without the pause panel over it.
    onClickPause();
    if (panel_pause) panel_pause->setActive(false);
    Ref<GameUILayer> self(this);
    if (TimerSlot* t = lessonTimer_.get()) {
        t->cancelInvoke();
        t->invoke(
            [self] {
                if (GameUILayer* me = self.get()) me->endDoubleClickGuide();
            },
            kLessonSeconds);
    }
}

void GameUILayer::onClickDoubleGuide() {
    if (!lessonShowing_) return;
    int64_t now = CommonUtil::getTimeStamp_Millisecond();
    if (now - beforeClickTime < kDoubleTapMs) {
        if (TimerSlot* t = lessonTimer_.get()) t->cancelInvoke();
        endDoubleClickGuide();
        return;
    }
    beforeClickTime = now;
}

void GameUILayer::endDoubleClickGuide() {
    if (!lessonShowing_) return;
    lessonShowing_ = false;
    if (panel_doubleClickGuide) panel_doubleClickGuide->setActive(false);
    onClickContinue();
    // The lesson's spin belongs to a run going on again, not to a car that died under it.
    GameLayer* level = GameLayer::s_instance();
    if (level && level->gameState == Consts::GameState::Gaming)
        if (CarScript* car = CarScript::s_instance()) car->rotateCar();
    AnalyticsUtil::LogEvent("tutorial_doubleclick");
}

}  // namespace bw
