/*
 * Runs the calibration screen around one offset, delayTime, which start() reads from the saved
 * settings and onClickOk() writes back. In between, the buttons and the tap-along panel change it
 * in memory. A looping tween moves the bar and each finished loop schedules the next beep, so
 * startFall() and stopFall() handle tween and beeps as a pair. Opening the panel stops that pair,
 * and leaving it starts a fresh one.
 */
#include "calibration/RhythmCalibrationLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioScript.h"
#include "calibration/TapAlongPanel.h"
#include "frame/Instance.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"

namespace bw {

namespace {

void playButtonSound() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
}

}  // namespace

void RhythmCalibrationLayer::describe(Fields<RhythmCalibrationLayer>& f) {
    f.ref("text_time", &RhythmCalibrationLayer::text_time)
        .ref("img_bar", &RhythmCalibrationLayer::img_bar)
        .ref("obj_barPanel", &RhythmCalibrationLayer::obj_barPanel)
        .ref("btn_add", &RhythmCalibrationLayer::btn_add)
        .ref("btn_sub", &RhythmCalibrationLayer::btn_sub)
        .ref("btn_reset", &RhythmCalibrationLayer::btn_reset)
        .ref("btn_ok", &RhythmCalibrationLayer::btn_ok)
        .ref("btn_tapAlong", &RhythmCalibrationLayer::btn_tapAlong)
        .ref("tapAlong", &RhythmCalibrationLayer::tapAlong)
        .add("time", &RhythmCalibrationLayer::time);
}

RhythmCalibrationLayer* RhythmCalibrationLayer::s_instance() { return instanceOf<RhythmCalibrationLayer>(); }

// Handlers hold a Ref and look the screen up again when they fire, so one that outlives the screen
// does nothing. Old listeners go first, so a click runs its handler once.
void RhythmCalibrationLayer::awake() {
    registerInstance(this);
    Ref<RhythmCalibrationLayer> self(this);
    auto bind = [&self](Ref<Button>& b, auto handler) {
        if (!b) return;
        b->removeAllListeners();
        b->addListener([self, handler] {
            if (RhythmCalibrationLayer* me = self.get()) handler(*me);
        });
    };
    bind(btn_add, [](RhythmCalibrationLayer& me) { me.onClickJiaJian(true); });
    bind(btn_sub, [](RhythmCalibrationLayer& me) { me.onClickJiaJian(false); });
    bind(btn_reset, [](RhythmCalibrationLayer& me) { me.onClickReset(); });
    bind(btn_ok, [](RhythmCalibrationLayer& me) { me.onClickOk(); });
    bind(btn_tapAlong, [](RhythmCalibrationLayer& me) { me.onClickTapAlong(); });
    if (TapAlongPanel* p = tapAlong.get()) {
        p->gameObject()->setActive(false);
        p->onAccept = [self](int ms) {
            if (RhythmCalibrationLayer* me = self.get()) me->acceptProposal(ms);
        };
        p->onBack = [self] {
            if (RhythmCalibrationLayer* me = self.get()) me->leaveTapAlong();
        };
    }
    // Taken before start() launches the tween, while the bar still stands at its template height;
    // startFall() puts it back there.
    if (GameObject* bar = img_bar.get()) barStartY_ = bar->transform().localPosition().y;
}

void RhythmCalibrationLayer::start() {
    delayTime = GameData::getSetData<float>(SetData::calibration);
    refreshText();
    startFall();
    AudioScript* a = AudioScript::getAudioScript();
    AudioSource* music = a ? a->musicPlayer() : nullptr;
    // Music that was already silent leaves isPauseBgm false, so onClickOk() does not resume what
    // this screen did not pause.
    if (music && music->isPlaying()) {
        a->pauseMusic();
        isPauseBgm = true;
    }
}

void RhythmCalibrationLayer::onDestroy() { unregisterInstance(this); }

void RhythmCalibrationLayer::refreshText() {
    if (Text* t = text_time.get()) t->setText(std::to_string(static_cast<int>(std::lround(delayTime))));
}

void RhythmCalibrationLayer::startFall() {
    GameObject* bar = img_bar.get();
    if (!bar) {
        Log::error("RhythmCalibrationLayer.startFall: no img_bar");
        return;
    }
    // A killed tween leaves the bar part way down, so its height is restored before the new fall
    // begins.
    Vec3 p = bar->transform().localPosition();
    bar->transform().setLocalPosition({p.x, barStartY_, p.z});
    Ref<RhythmCalibrationLayer> self(this);
    Tween::localMoveY(bar, kBarEndY, time).setEase(Ease::Linear).setLoops(-1, LoopType::Restart).onLoopComplete([self] {
        if (RhythmCalibrationLayer* me = self.get()) me->scheduleBeep();
    });
    // The loop callback serves the second fall onwards; the first one needs its beep from here.
    scheduleBeep();
}

void RhythmCalibrationLayer::stopFall() {
    Tween::killAll(img_bar.get());
    // The only delayed calls of this screen are the beeps.
    cancelInvoke();
}

// The delay is fixed when the call is made, so a changed offset is heard from the next fall on.
// With the default 3 s fall, offsets of -1000, 0 and 1000 ms put the beep at 0.5, 1.5 and 2.5 s,
// each inside its own fall.
void RhythmCalibrationLayer::scheduleBeep() {
    invoke(
        [] {
            if (AudioScript* a = AudioScript::getAudioScript()) a->playSound("di", 1.0f);
        },
        beepDelay());
}

void RhythmCalibrationLayer::onClickJiaJian(bool isAdd) {
    // The clamp can shorten a step: from an accepted proposal of 995 one step up gives 1000, and
    // the next step down 990.
    delayTime = std::clamp(delayTime + (isAdd ? kStep : -kStep), kMinDelay, kMaxDelay);
    refreshText();
    playButtonSound();
}

void RhythmCalibrationLayer::onClickReset() {
    delayTime = 0;
    refreshText();
    playButtonSound();
}

void RhythmCalibrationLayer::onClickOk() {
    // A second click while the screen is closing must not save and destroy again.
    if (closing_) return;
    closing_ = true;
    GameData::changeSetData<float>(SetData::calibration, delayTime);
    unregisterInstance(this);
    GameObject::destroy(gameObject());
    playButtonSound();
    if (isPauseBgm)
        if (AudioScript* a = AudioScript::getAudioScript()) a->resumeMusic();
}

void RhythmCalibrationLayer::onClickTapAlong() {
    TapAlongPanel* p = tapAlong.get();
    if (!p || p->gameObject()->activeSelf()) return;
    playButtonSound();
    // Silences the beeps as well, which use the same sound as the beats of the click track.
    stopFall();
    if (GameObject* o = obj_barPanel.get()) o->setActive(false);
    p->gameObject()->setActive(true);
    p->begin();
}

void RhythmCalibrationLayer::acceptProposal(int calibrationMs) {
    delayTime = std::clamp(static_cast<float>(calibrationMs), kMinDelay, kMaxDelay);
    refreshText();
    leaveTapAlong();
}

void RhythmCalibrationLayer::leaveTapAlong() {
    if (TapAlongPanel* p = tapAlong.get()) {
        p->stop();
        p->gameObject()->setActive(false);
    }
    if (GameObject* o = obj_barPanel.get()) o->setActive(true);
    // Stopping first keeps a fall that is still running from being joined by a second tween and a
    // second series of beeps.
    stopFall();
    startFall();
}

}  // namespace bw
