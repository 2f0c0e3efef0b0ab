/*
 * Shows one locked item with the player's coins against its price and passes a press on the video
 * button to the screen that opened it. awake hides the five kind panels and wires the two buttons;
 * init then turns on the panel of the given kind and fills it. The pop-up runs no video and
 * unlocks nothing itself: onClickAd clicks the button kept in obj_btn, and what follows is up to
 * that button's listeners. Both buttons end in remove.
 */
#include "popups/GoldNotEnoughLayer.h"

#include <exception>

#include "audio/AudioScript.h"
#include "config/UnlockString.h"
#include "frame/Instance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"
#include "setup/UnlockRules.h"
#include "util/GarageItemArt.h"

namespace bw {

void GoldNotEnoughLayer::describe(Fields<GoldNotEnoughLayer>& f) {
    f.ref("panel_song", &GoldNotEnoughLayer::panel_song)
        .ref("panel_car", &GoldNotEnoughLayer::panel_car)
        .ref("panel_paint", &GoldNotEnoughLayer::panel_paint)
        .ref("panel_sticker", &GoldNotEnoughLayer::panel_sticker)
        .ref("panel_wheel", &GoldNotEnoughLayer::panel_wheel)
        .ref("btn_ad", &GoldNotEnoughLayer::btn_ad)
        .ref("btn_close", &GoldNotEnoughLayer::btn_close);
}

GoldNotEnoughLayer* GoldNotEnoughLayer::s_instance() { return instanceOf<GoldNotEnoughLayer>(); }

// A value outside the five kinds comes back as its number, so the log line in init stays readable
// for it.
std::string GoldNotEnoughLayer::typeName(GoldNotEnoughType type) {
    switch (type) {
        case GoldNotEnoughType::Song: return "Song";
        case GoldNotEnoughType::Car: return "Car";
        case GoldNotEnoughType::Paint: return "Paint";
        case GoldNotEnoughType::Sticker: return "Sticker";
        case GoldNotEnoughType::Wheel: return "Wheel";
    }
    return std::to_string(static_cast<int>(type));
}

void GoldNotEnoughLayer::awake() {
    registerInstance(this);
    // All panels start hidden because init turns on just the one it needs and does not hide the
    // others.
    for (GoldNotEnoughType t : {GoldNotEnoughType::Song, GoldNotEnoughType::Car, GoldNotEnoughType::Paint,
                                GoldNotEnoughType::Sticker, GoldNotEnoughType::Wheel})
        if (GameObject* p = panelOf(t)) p->setActive(false);
    // The listeners share this Ref and look the pop-up up on each click, so a click after its
    // destruction does nothing.
    Ref<GoldNotEnoughLayer> self(this);
    if (Button* b = btn_ad.get()) {
        b->removeAllListeners();
        b->addListener([self] {
            if (GoldNotEnoughLayer* me = self.get()) me->onClickAd();
        });
    }
    if (Button* b = btn_close.get()) {
        b->removeAllListeners();
        b->addListener([self] {
            if (GoldNotEnoughLayer* me = self.get()) me->onClickClose();
        });
    }
}

void GoldNotEnoughLayer::onDestroy() { unregisterInstance(this); }

// Returns null for an unknown kind as well as for a panel the template leaves unset; callers must
// check.
GameObject* GoldNotEnoughLayer::panelOf(GoldNotEnoughType type) const {
    switch (type) {
        case GoldNotEnoughType::Song: return panel_song.get();
        case GoldNotEnoughType::Car: return panel_car.get();
        case GoldNotEnoughType::Paint: return panel_paint.get();
        case GoldNotEnoughType::Sticker: return panel_sticker.get();
        case GoldNotEnoughType::Wheel: return panel_wheel.get();
    }
    return nullptr;
}

void GoldNotEnoughLayer::init(GoldNotEnoughType _goldNotEnoughType, int _id, Button* _obj_btn) {
    Log::info("GoldNotEnoughLayer.init  " + typeName(_goldNotEnoughType) + "  " + std::to_string(_id));
    goldNotEnoughType = _goldNotEnoughType;
    id = _id;
    // Held as a Ref because the button belongs to the calling screen, which may go away before the
    // player answers.
    obj_btn = Ref<Button>(_obj_btn);
    GameObject* panel = panelOf(goldNotEnoughType);
    // The kind, id and button are stored by now, so onClickAd still works when there is no panel
    // to show.
    if (!panel) return;
    panel->setActive(true);
    GameObject* bg = panel->find("bg");
    switch (goldNotEnoughType) {
        case GoldNotEnoughType::Song: GarageItemArt::fillSong(bg, id); break;
        case GoldNotEnoughType::Car: GarageItemArt::fillCar(bg, id); break;
        case GoldNotEnoughType::Paint: GarageItemArt::fillPaint(bg, id); break;
        case GoldNotEnoughType::Sticker: GarageItemArt::fillSticker(bg, id, true); break;
        case GoldNotEnoughType::Wheel: GarageItemArt::fillWheel(bg, id, true); break;
    }
    // The price is the Gold field of the item's unlock string, looked up by kind and id.
    int price = UnlockString::field(UnlockRules::unlockTypeOf(static_cast<int>(goldNotEnoughType), id),
                                    static_cast<int>(Consts::UnlockType::Gold));
    if (GameObject* label = bg ? bg->find("gold_bg/Text") : nullptr)
        if (Text* t = label->getComponent<Text>())
            t->setText("<color=#FF649D>" + std::to_string(GameData::getGold()) + "</color>/" + std::to_string(price));
}

void GoldNotEnoughLayer::onClickAd() {
    // An exception from the caller's listeners is logged here and goes no further, so the pop-up
    // still closes below.
    try {
        if (Button* b = obj_btn.get())
            b->click();
        else
            Log::error("GoldNotEnoughLayer.onClickAd: the screen's advertisement button is gone");
    } catch (const std::exception& e) {
        Log::error(std::string("GoldNotEnoughLayer.onClickAd异常:") + e.what());
    }
    remove();
}

void GoldNotEnoughLayer::onClickClose() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
    remove();
}

void GoldNotEnoughLayer::remove() {
    // Unregistered before the destruction, so s_instance stops handing out this pop-up at once;
    // onDestroy makes the same call for other ways out.
    unregisterInstance(this);
    GameObject::destroy(gameObject());
}

}  // namespace bw
