/*
 * Swings a pointer over a row of multipliers and ends the run with the one it stopped on, or with
 * none. Showing the panel starts three things together: the swing, the coin preview that update
 * redraws, and the countdown to automatic refusal. A tap on the video button freezes the pointer,
 * and the result either fixes the multiplier or sets the swing and countdown going again. Refusal,
 * by button or by countdown, removes the panel before ending the run.
 */
#include "popups/TurntableLayer.h"

#include <exception>

#include "audio/AudioScript.h"
#include "config/StickerEntity.h"
#include "frame/Instance.h"
#include "frame/TimerSlot.h"
#include "gameplay/GameLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "popups/PopupArt.h"
#include "profile/GameData.h"
#include "services/AdVideoUtil.h"

namespace bw {

namespace {

// The swing reaches exactly the outer bounds of the default list_angle, -50 and 50; widening it
// alone would carry the pointer past the sectors.
constexpr float kSwingAngle = 50;
constexpr float kSwingSeconds = 2;

// The bonus is a fraction of the coins, cut to a whole number: 130 coins with addGold 0.25 give
// 32.5, so 130 + 32 = 162. Without a level the result is 0, and without a car or sticker record
// there is no bonus.
int runGoldWithSticker() {
    GameLayer* level = GameLayer::s_instance();
    int gold = level ? level->gold : 0;
    float bonus = 0;
    if (const LocalCarData* car = GameData::getLocalCarData(GameData::getUsingCar()))
        if (const StickerData* s = StickerEntity::getInstance().getDataById(car->sticker)) bonus = s->addGold;
    return gold + static_cast<int>(bonus * static_cast<float>(gold));
}

void endRunWithSuccess() {
    // Harmless once the run has ended: the level is gone or ignores a second end.
    if (GameLayer* level = GameLayer::s_instance()) level->GameOver(true);
}

}  // namespace

void TurntableLayer::describe(Fields<TurntableLayer>& f) {
    f.ref("trans_zhizhen", &TurntableLayer::trans_zhizhen)
        .ref("btn_ad_get", &TurntableLayer::btn_ad_get)
        .ref("btn_noThanks", &TurntableLayer::btn_noThanks)
        .ref("text_gold", &TurntableLayer::text_gold)
        .add("list_angle", &TurntableLayer::list_angle)
        .add("list_beishu", &TurntableLayer::list_beishu);
}

TurntableLayer* TurntableLayer::s_instance() { return instanceOf<TurntableLayer>(); }

void TurntableLayer::awake() {
    autoClose_ = gameObject()->addComponent<TimerSlot>();
    Ref<TurntableLayer> self(this);
    if (Button* b = btn_ad_get.get()) {
        b->removeAllListeners();
        b->addListener([self] {
            if (TurntableLayer* me = self.get()) me->onClickAdGet();
        });
    }
    if (Button* b = btn_noThanks.get()) {
        b->removeAllListeners();
        b->addListener([self] {
            if (TurntableLayer* me = self.get()) me->onClickNoThanks();
        });
    }
}

// Runs each time the panel is enabled, so the result of an earlier showing is cleared. The coins
// are read once here; later changes to the level's gold do not reach the preview.
void TurntableLayer::onEnable() {
    registerInstance(this);
    beishu = 1;
    isWatchAd = false;
    startSwing();
    getGold = runGoldWithSticker();
    scheduleAutoClose();
}

void TurntableLayer::onDestroy() { unregisterInstance(this); }

void TurntableLayer::update(float) {
    if (text_gold) text_gold->setText(std::to_string(static_cast<int>(getCurBeiShu() * static_cast<float>(getGold))));
}

void TurntableLayer::startSwing() {
    GameObject* pointer = trans_zhizhen.get();
    if (!pointer) return;
    // An earlier swing has to stop first, or two tweens would turn the same pointer.
    seq.kill();
    seq = Tween::sequence();
    seq.append(Tween::localRotate(pointer, {0, 0, -kSwingAngle}, kSwingSeconds).setEase(Ease::InOutCubic))
        .append(Tween::localRotate(pointer, {0, 0, kSwingAngle}, kSwingSeconds).setEase(Ease::InOutCubic));
    seq.setLoops(-1, LoopType::Restart);
}

void TurntableLayer::scheduleAutoClose() {
    TimerSlot* t = autoClose_.get();
    if (!t) return;
    // Keeps a single countdown pending, so calling this again restarts the full five seconds.
    t->cancelInvoke();
    Ref<TurntableLayer> self(this);
    t->invoke(
        [self] {
            if (TurntableLayer* me = self.get()) me->onClickNoThanks();
        },
        kAutoCloseSeconds);
}

float TurntableLayer::getCurBeiShu() const {
    GameObject* pointer = trans_zhizhen.get();
    return beiShuAt(pointer ? pointer->transform().localEulerAngles().z : 0.0f);
}

float TurntableLayer::beiShuAt(float angle) const {
    // Euler angles come back as 0..360 while the sectors use signed degrees: 350 becomes -10,
    // which lies in [-23.5, -8.7) and pays 2.5.
    float a = angle > 300 ? angle - 360 : angle;
    // An angle outside the sectors falls back to the first one. Exactly 50 matches none, as upper
    // bounds are exclusive, and so pays 1.5, the same as the last default sector.
    size_t sector = 0;
    for (size_t i = 0; i + 1 < list_angle.size() && i < list_beishu.size(); ++i) {
        if (list_angle[i] <= a && a < list_angle[i + 1]) {
            sector = i;
            break;
        }
    }
    return sector < list_beishu.size() ? list_beishu[sector] : 1.0f;
}

void TurntableLayer::onClickAdGet() {
    // Paused before the video is requested, so that onAdResult reads the multiplier the pointer
    // had at the tap.
    seq.pause();
    Ref<TurntableLayer> self(this);
    bool shown = AdVideoUtil::ShowOrSayNoAd(
        gameObject(), btn_ad_get.get(),
        [self](bool watched) {
            if (TurntableLayer* me = self.get()) me->onAdResult(watched);
        },
        "turntable", "TurntableLayer");
    // With no video the countdown is left running, so failed taps cannot hold the run open.
    if (!shown) {
        seq.play();
        return;
    }
    // The run must not end behind a video the player is watching.
    if (TimerSlot* t = autoClose_.get()) t->cancelInvoke();
}

void TurntableLayer::onAdResult(bool watched) {
    if (!watched) {
        seq.play();
        scheduleAutoClose();
        return;
    }
    try {
        // Both fields must be set before the run ends, because the settlement reads them through
        // s_instance. For the same reason the panel is not removed on this path.
        isWatchAd = true;
        beishu = getCurBeiShu();
        endRunWithSuccess();
    } catch (const std::exception& e) {
        Log::error(std::string("TurntableLayer.onClickAdGet异常:") + e.what());
        remove();
    }
}

void TurntableLayer::onClickNoThanks() {
    // The button and the countdown both arrive here; cancelling first keeps the countdown from
    // refusing a second time after a tap.
    if (TimerSlot* t = autoClose_.get()) t->cancelInvoke();
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
    // Removal comes before the end of the run, so the settlement finds no registered wheel and no
    // multiplier.
    remove();
    endRunWithSuccess();
}

void TurntableLayer::onInvokeShowNoThanks() {
    PopupArt::revealButton(btn_noThanks.get(), {59 / 255.0f, 61 / 255.0f, 102 / 255.0f, 0});
}

void TurntableLayer::remove() {
    // The endless swing must stop before its pointer is destroyed along with the panel.
    seq.kill();
    unregisterInstance(this);
    GameObject::destroy(gameObject());
}

}  // namespace bw
