/*
 * Presents a single gift and then moves the player on through the settlement or the home screen.
 * The source decides the course: a GuideGive item is granted inside init and the get button merely
 * continues, while a PassGive item is granted in onAdResult after a watched video, with a refusal
 * button fading in later. An item that cannot be given leaves valid_ false and shows just the get
 * button. Each way out closes through remove, which works once.
 */
#include "popups/RewardLayer.h"

#include "audio/AudioScript.h"
#include "frame/Instance.h"
#include "frame/LayerManager.h"
#include "home/MainLayerScript.h"
#include "pass/PassGiveCarLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/PopupArt.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"
#include "result/GameResultLayer.h"
#include "services/AdVideoUtil.h"
#include "setup/UnlockRules.h"
#include "util/LanguageManager.h"

namespace bw {

namespace {

using Tab = Consts::CurShopShowTab;

// Relies on Car having the lowest and Wheel the highest value of the enum, with no gaps; a new
// kind outside that range would be refused.
bool validTab(int tab) { return tab >= static_cast<int>(Tab::Car) && tab <= static_cast<int>(Tab::Wheel); }

// Whether the profile holds a record for the item (the catalogue gives every item one at boot).
bool hasRecord(Tab tab, int id) {
    switch (tab) {
        case Tab::Car: return GameData::getLocalCarData(id) != nullptr;
        case Tab::Paint: return GameData::getLocalPaintData(id) != nullptr;
        case Tab::Sticker: return GameData::getLocalStickerData(id) != nullptr;
        case Tab::Wheel: return GameData::getLocalWheelData(id) != nullptr;
    }
    return false;
}

// The settlement's light sweep over its first song, hidden while the gift is open.
void restoreLightSweep() {
    if (GameResultLayer* r = GameResultLayer::s_instance())
        if (GameObject* o = r->obj_liuguang.get()) o->setActive(true);
}

const char* descKey(Tab tab) {
    switch (tab) {
        case Tab::Car: return "new_car_unlocked";
        case Tab::Paint: return "new_color_unlocked";
        case Tab::Sticker: return "new_sticker_unlocked";
        case Tab::Wheel: return "new_wheel_unlocked";
    }
    return "";
}

// Unlocks the item; a car becomes the car in use, stickers and wheels go on the car in use.
void grant(Tab tab, int id) {
    UnlockRules::unlock(tab, id);
    // Paint is the one kind that is unlocked without being put on. The car in use is read after
    // the unlock and passed as the one to dress.
    if (tab != Tab::Paint) UnlockRules::equip(tab, id, GameData::getUsingCar());
}

void showButton(const Ref<Button>& btn, bool on) {
    if (Button* b = btn.get()) b->gameObject()->setActive(on);
}

}  // namespace

void RewardLayer::describe(Fields<RewardLayer>& f) {
    f.ref("img_icon", &RewardLayer::img_icon)
        .ref("text_desc", &RewardLayer::text_desc)
        .ref("btn_get", &RewardLayer::btn_get)
        .ref("btn_ad_get", &RewardLayer::btn_ad_get)
        .ref("btn_noThanks", &RewardLayer::btn_noThanks);
}

RewardLayer* RewardLayer::s_instance() { return instanceOf<RewardLayer>(); }

GameObject* RewardLayer::open(Consts::CurShopShowTab tab, int id, RewardSource source) {
    return LayerManager::showLayerWith<RewardLayer>(LayerManager::Layer::RewardLayer, false, "RewardLayer",
                                                    [&](RewardLayer& w) {
                                                        w.init(static_cast<int>(tab), id, static_cast<int>(source));
                                                    });
}

void RewardLayer::awake() {
    registerInstance(this);
    PopupArt::bindClick(btn_get.get(), this, &RewardLayer::onClickGet);
    PopupArt::bindClick(btn_ad_get.get(), this, &RewardLayer::onClickAdGet);
    PopupArt::bindClick(btn_noThanks.get(), this, &RewardLayer::onClickNoThanks);
    // All three start hidden and init shows those that fit the gift, so init has to run after
    // awake or its button would vanish again.
    showButton(btn_get, false);
    showButton(btn_ad_get, false);
    showButton(btn_noThanks, false);
}

void RewardLayer::start() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound("enter_revive", 1.0f);
}

void RewardLayer::onDestroy() { unregisterInstance(this); }

void RewardLayer::init(int _curShopShowTab, int _id, int _rewardSource) {
    // A second call could grant another guide gift or start a second timer, so the first set-up
    // stands.
    if (inited_) {
        Log::warn("RewardLayer.init: the gift is set up already");
        return;
    }
    inited_ = true;
    curShopShowTab = _curShopShowTab;
    id = _id;
    rewardSource = _rewardSource;
    const std::string what = "kind=" + std::to_string(curShopShowTab) + " id=" + std::to_string(id) +
                             " source=" + std::to_string(rewardSource);
    // The range test comes first, so the cast and the record lookup see only valid kinds.
    bool known = validTab(curShopShowTab) && hasRecord(static_cast<Tab>(curShopShowTab), id);
    bool pass = rewardSource == static_cast<int>(RewardSource::PassGive);
    bool guide = rewardSource == static_cast<int>(RewardSource::GuideGive);
    if (!known || !(pass || guide)) {
        // Nothing to give: the player can only move on.
        Log::error("RewardLayer.init: no such gift, " + what);
        // With valid_ false the video button does nothing and a refusal gives up no car.
        valid_ = false;
        showButton(btn_get, true);
        return;
    }
    valid_ = true;
    Tab tab = static_cast<Tab>(curShopShowTab);
    if (Text* t = text_desc.get()) t->setText(LanguageManager::getValueByKey(descKey(tab)));
    switch (tab) {
        case Tab::Car: PopupArt::setCarIcon(img_icon.get(), id); break;
        // Sprite names are built from the kind and the id: sticker 3 uses "sticker3". Wheels pass
        // false instead and keep the size the image already has.
        case Tab::Sticker: PopupArt::setShopIcon(img_icon.get(), "sticker" + std::to_string(id), true); break;
        case Tab::Wheel: PopupArt::setShopIcon(img_icon.get(), "wheel" + std::to_string(id), false); break;
        case Tab::Paint:
            // The gift card shows the paint as its can, in the paint's colour.
            if (GameObject* can = gameObject()->find("bg/paint"); PopupArt::setPaintCan(can, id)) {
                can->setActive(true);
                if (Image* img = img_icon.get()) img->gameObject()->setActive(false);
            }
            break;
    }
    if (pass) {
        // Reset as soon as the offer is shown, whatever the player then answers.
        LocalDataScript::setLocalData<int32_t>("passGiveCarPercent", 0);
        showButton(btn_ad_get, true);
        Ref<RewardLayer> self(this);
        // The refusal button appears only after kShowNoThanksSeconds; until then the video button
        // is the sole choice.
        invoke(
            [self] {
                if (RewardLayer* me = self.get()) me->onInvokeShowNoThanks();
            },
            kShowNoThanksSeconds);
        return;
    }
    showButton(btn_get, true);
    // The guide gift is in the profile before any press, so leaving the pop-up by another way does
    // not lose it.
    grant(tab, id);
    Log::info("RewardLayer.init: gift granted, " + what);
}

void RewardLayer::onInvokeShowNoThanks() {
    if (!closing_) PopupArt::revealButton(btn_noThanks.get());
}

void RewardLayer::onClickGet() {
    // remove doubles as the guard against a second tap, which would otherwise move the player on
    // twice.
    if (!remove()) return;
    restoreLightSweep();
    int playCount = GameData::getPlayCount();
    GameResultLayer* settlement = GameResultLayer::s_instance();
    // The play count picks the next step: after 1 play the home screen starts the second song,
    // after 2 the settlement goes to its next song, and with any other count, say 5, it shows the
    // car. Without a settlement, counts other than 1 just close the pop-up.
    if (playCount == 1) {
        if (MainLayerScript* home = MainLayerScript::s_instance())
            home->enterGame(GameData::secondSongId, LayerManager::Layer::MainLayer, 0);
        else
            Log::error("RewardLayer.onClickGet: no home screen to start song " +
                       std::to_string(GameData::secondSongId));
    } else if (settlement && playCount == 2) {
        settlement->onClickNext();
    } else if (settlement) {
        settlement->showCar();
    }
}

void RewardLayer::onClickAdGet() {
    // valid_ is tested here so that onAdResult can cast the stored kind and grant it without
    // checking again.
    if (closing_ || adPending_ || !valid_) return;
    Ref<RewardLayer> self(this);
    bool shown = AdVideoUtil::ShowOrSayNoAd(
        gameObject(), btn_ad_get.get(),
        [self](bool watched) {
            if (RewardLayer* me = self.get()) me->onAdResult(watched);
        },
        "unlockcar", "rewardpage");
    if (!shown) return;
    // Set only once a video is on screen; onAdResult ignores answers while it is false.
    adPending_ = true;
}

void RewardLayer::onAdResult(bool watched) {
    if (!adPending_) return;
    adPending_ = false;
    // An unwatched video changes nothing else, so the player may try again or refuse.
    if (!watched || closing_) return;
    grant(static_cast<Tab>(curShopShowTab), id);
    Log::info("RewardLayer.onClickAdGet: car " + std::to_string(id) + " won");
    restoreLightSweep();
    remove();
    // The settlement moves on last, when the gift is in the profile and this pop-up is already
    // unregistered.
    if (GameResultLayer* settlement = GameResultLayer::s_instance()) settlement->onClickNext();
}

void RewardLayer::onClickNoThanks() {
    // A video on screen is answered to this pop-up: it stays until the answer is in.
    if (closing_ || adPending_) return;
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
    // Tells the pass that this car was turned down; skipped for a gift that init rejected, whose
    // id may match no record.
    if (valid_) PassGiveCarLayer::giveupCar(id);
    if (GameResultLayer* settlement = GameResultLayer::s_instance()) settlement->showCar();
    restoreLightSweep();
    remove();
}

bool RewardLayer::remove() {
    if (closing_) return false;
    // Marks the pop-up as closing before it is destroyed; onClickGet depends on the false returned
    // to later calls.
    closing_ = true;
    unregisterInstance(this);
    GameObject::destroy(gameObject());
    return true;
}

}  // namespace bw
