/*
 * Decides whether a garage item is worn, owned or on offer, and draws the answer in the action
 * area. The profile record and the catalogue's unlock text are condensed into an Offer, which
 * setUnlockType turns into visible children and fresh listeners. A coin purchase or a watched
 * video leads back through unlock and a redraw, and in the pre-game column on to equipping.
 * Ownership lives in GameData and not in the object, so the static rules give the same answer to
 * any screen. Listeners hold the object weakly, so it has to be owned by a shared_ptr.
 */
#include "setup/UnlockRules.h"

#include <algorithm>

#include "audio/AudioScript.h"
#include "config/CarEntity.h"
#include "config/PaintEntity.h"
#include "config/SongListEntity.h"
#include "config/StickerEntity.h"
#include "config/UnlockString.h"
#include "config/WheelEntity.h"
#include "frame/LayerManager.h"
#include "frame/ToastScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "popups/GoldNotEnoughLayer.h"
#include "profile/GameData.h"
#include "services/AdVideoUtil.h"
#include "services/AnalyticsUtil.h"
#include "util/LanguageManager.h"

namespace bw {

namespace {

// setUnlockType hides these before drawing, so a child that is missing from this list would stay
// visible from the item before. Names that an area does not have are skipped.
constexpr const char* kAreaChildren[] = {"btn_equiped", "btn_equip", "btn_jinbi", "bp", "btn_ad", "tip_unlockFirst"};

// The enum's number doubles as the kind in unlockTypeOf, so the two must stay in step: 1 car, 2
// paint, 3 sticker, 4 wheel. Kind 0 is a song, which is why isGarageTab starts at 1.
int kindOf(UnlockRules::Tab tab) { return static_cast<int>(tab); }

bool isGarageTab(UnlockRules::Tab tab) { return kindOf(tab) >= 1 && kindOf(tab) <= 4; }

// The isUnlock flag of the item's record; -1 when it has none.
int unlockFlag(UnlockRules::Tab tab, int id) {
    using Tab = UnlockRules::Tab;
    switch (tab) {
        case Tab::Car:
            if (const LocalCarData* d = GameData::getLocalCarData(id)) return d->isUnlock;
            break;
        case Tab::Paint:
            if (const LocalPaintData* d = GameData::getLocalPaintData(id)) return d->isUnlock;
            break;
        case Tab::Sticker:
            if (const LocalStickerData* d = GameData::getLocalStickerData(id)) return d->isUnlock;
            break;
        case Tab::Wheel:
            if (const LocalWheelData* d = GameData::getLocalWheelData(id)) return d->isUnlock;
            break;
    }
    // Kept apart from 0 so that offerFor can tell an item without a record, which gets an empty
    // area, from one that is merely locked.
    return -1;
}

}  // namespace

std::shared_ptr<UnlockRules> UnlockRules::make(Column column, GameObject* area, GameObject* screen,
                                               std::function<int()> owningCar) {
    // The constructor is private, so std::make_shared cannot reach it. The shared_ptr is needed
    // because weak_from_this gives an empty pointer on an object that none owns.
    return std::shared_ptr<UnlockRules>(new UnlockRules(column, area, screen, std::move(owningCar)));
}

UnlockRules::UnlockRules(Column column, GameObject* area, GameObject* screen, std::function<int()> owningCar)
    : column_(column),
      adScene_(column == Column::PreGame ? "gamepage" : "shoppage"),
      area_(area),
      screen_(screen),
      owningCar_(std::move(owningCar)) {}

// --- The rules ---

std::string UnlockRules::unlockTypeOf(int kind, int id) {
    switch (kind) {
        case 0:
            if (const SongListData* d = SongListEntity::getInstance().getDataBySongId(id)) return d->unlocktype;
            break;
        case 1:
            if (const CarData* d = CarEntity::getInstance().getDataById(id)) return d->unlocktype;
            break;
        case 2:
            if (const PaintData* d = PaintEntity::getInstance().getDataById(id)) return d->unlocktype;
            break;
        case 3:
            if (const StickerData* d = StickerEntity::getInstance().getDataById(id)) return d->unlocktype;
            break;
        case 4:
            if (const WheelData* d = WheelEntity::getInstance().getDataById(id)) return d->unlocktype;
            break;
        default: break;
    }
    return "";
}

bool UnlockRules::isOwned(Tab tab, int id) { return unlockFlag(tab, id) == 1; }

// For cars owningCarId plays no part. For the other tabs a missing car record counts as not
// equipped.
bool UnlockRules::isEquipped(Tab tab, int id, int owningCarId) {
    if (tab == Tab::Car) return GameData::getUsingCar() == id;
    const LocalCarData* car = GameData::getLocalCarData(owningCarId);
    if (!car) return false;
    switch (tab) {
        case Tab::Paint: return car->paint == id;
        case Tab::Sticker: return car->sticker == id;
        case Tab::Wheel: return car->wheel == id;
        default: return false;
    }
}

// Ownership is not tested here; callers settle that first.
void UnlockRules::equip(Tab tab, int id, int owningCarId) {
    if (tab == Tab::Car) {
        GameData::changeUsingCar(id);
        return;
    }
    const LocalCarData* stored = GameData::getLocalCarData(owningCarId);
    if (!stored) {
        Log::error("UnlockRules.equip: no record of car " + std::to_string(owningCarId));
        return;
    }
    // The stored record is read-only, so a copy is changed and saved whole, which keeps the other
    // parts. A car with paint 2, sticker 5 and wheel 1 that gets sticker 8 is saved as 2, 8, 1.
    LocalCarData car = *stored;
    if (tab == Tab::Paint)
        car.paint = id;
    else if (tab == Tab::Sticker)
        car.sticker = id;
    else if (tab == Tab::Wheel)
        car.wheel = id;
    else
        return;
    GameData::changeLocalCarData(car);
}

void UnlockRules::unlock(Tab tab, int id) {
    // One helper serves the four record types, each paired with its own save function. Without a
    // record nothing is saved. Charging coins and equipping are left to the callers.
    auto mark = [](const auto* record, auto change) {
        if (!record) return;
        auto copy = *record;
        copy.isUnlock = 1;
        change(copy);
    };
    switch (tab) {
        case Tab::Car: mark(GameData::getLocalCarData(id), GameData::changeLocalCarData); break;
        case Tab::Paint: mark(GameData::getLocalPaintData(id), GameData::changeLocalPaintData); break;
        case Tab::Sticker: mark(GameData::getLocalStickerData(id), GameData::changeLocalStickerData); break;
        case Tab::Wheel: mark(GameData::getLocalWheelData(id), GameData::changeLocalWheelData); break;
    }
}

std::string UnlockRules::payFrom(Tab tab) {
    switch (tab) {
        case Tab::Car: return "pay_car";
        case Tab::Paint: return "pay_paint";
        case Tab::Sticker: return "pay_sticker";
        case Tab::Wheel: return "pay_wheel";
    }
    return "";
}

std::string UnlockRules::adFrom(Tab tab) {
    switch (tab) {
        case Tab::Car: return "unlockcar";
        case Tab::Paint: return "unlockcolor";
        case Tab::Sticker: return "unlocksticker";
        case Tab::Wheel: return "unlocktyre";
    }
    return "";
}

// Paint 7 gives "2_7"; the kind is needed because the id alone does not tell a paint from a wheel.
std::string UnlockRules::itemId(int kind, int id) { return std::to_string(kind) + "_" + std::to_string(id); }

UnlockRules::Offer UnlockRules::offerFor(Tab tab, int id, int owningCarId, Column column) {
    Offer o;
    if (!isGarageTab(tab)) return o;
    int flag = unlockFlag(tab, id);
    // Only the profile record is tested here. The catalogue text is read further down, and just
    // for items not yet owned.
    if (flag < 0) return o;
    o.known = true;
    // This test stands before the ownership test, so even an owned paint shows only the tip while
    // its car is locked.
    if (column == Column::PreGame && tab == Tab::Paint) {
        const LocalCarData* car = GameData::getLocalCarData(owningCarId);
        if (!car || car->isUnlock == 0) {
            o.unlockCarFirst = true;
            return o;
        }
    }
    if (flag == 1) {
        o.owned = true;
        o.equipped = isEquipped(tab, id, owningCarId);
        return o;
    }
    std::string text = unlockTypeOf(kindOf(tab), id);
    // A negative field becomes 0, meaning no coin price. The three ways are independent: fields of
    // 500 for Gold, 0 for Diamond and 1 for ad give a price of 500 and a video, but no battle-pass
    // mark.
    o.price = std::max(0, UnlockString::field(text, static_cast<int>(Consts::UnlockType::Gold)));
    o.battlePass = UnlockString::field(text, static_cast<int>(Consts::UnlockType::Diamond)) > 0;
    o.ad = UnlockString::field(text, static_cast<int>(Consts::UnlockType::ad)) >= 1;
    return o;
}

// --- The area ---

GameObject* UnlockRules::child(const char* name) const { return area_ ? area_->find(name) : nullptr; }

Button* UnlockRules::button(const char* name) const {
    GameObject* c = child(name);
    return c ? c->getComponent<Button>() : nullptr;
}

void UnlockRules::show(const char* name, bool on) const {
    if (GameObject* c = child(name)) c->setActive(on);
}

// The same few buttons serve item after item. Without the removal, a tap would also run the action
// bound for an item shown earlier.
void UnlockRules::bindClick(const char* name, std::function<void()> fn) const {
    Button* b = button(name);
    if (!b) return;
    b->removeAllListeners();
    b->addListener(std::move(fn));
}

void UnlockRules::setUnlockType(Tab tab, int id) {
    for (const char* name : kAreaChildren) show(name, false);
    if (!isGarageTab(tab)) return;
    // The owning car is settled when the area is drawn, and the equip listener keeps this value
    // rather than asking again at the tap.
    int owner = owningCar_ ? owningCar_() : GameData::getUsingCar();
    Offer o = offerFor(tab, id, owner, column_);
    if (!o.known) return;
    if (o.unlockCarFirst) {
        show("tip_unlockFirst", true);
        return;
    }
    std::weak_ptr<UnlockRules> weak = weak_from_this();
    if (o.owned) {
        if (o.equipped) {
            show("btn_equiped", true);
            return;
        }
        show("btn_equip", true);
        // The two children are switched by hand, so the area shows the result without a full
        // redraw.
        bindClick("btn_equip", [weak, tab, id, owner] {
            auto me = weak.lock();
            if (!me) return;
            me->show("btn_equiped", true);
            me->show("btn_equip", false);
            equip(tab, id, owner);
            if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_use();
        });
        return;
    }
    // From here the item is known and not owned. The coin button, the battle-pass mark and the
    // video button can appear side by side, and the mark gets no listener.
    if (o.price > 0) {
        show("btn_jinbi", true);
        if (GameObject* label = child("btn_jinbi/Text"))
            if (Text* t = label->getComponent<Text>()) t->setText(std::to_string(o.price));
        bindClick("btn_jinbi", [weak, tab, id] {
            if (auto me = weak.lock()) me->buyWithCoins(tab, id);
        });
    }
    if (o.battlePass) show("bp", true);
    if (o.ad) {
        show("btn_ad", true);
        bindClick("btn_ad", [weak, tab, id] {
            if (auto me = weak.lock()) me->unlockWithAd(tab, id);
        });
    }
}

// A function given to setRedraw replaces the default call, so it has to draw the area itself if
// the area is to change.
void UnlockRules::redraw(Tab tab, int id) {
    if (redraw_)
        redraw_(tab, id);
    else
        setUnlockType(tab, id);
}

void UnlockRules::buyWithCoins(Tab tab, int id) {
    std::string text = unlockTypeOf(kindOf(tab), id);
    int price = UnlockString::field(text, static_cast<int>(Consts::UnlockType::Gold));
    int adFlag = UnlockString::field(text, static_cast<int>(Consts::UnlockType::ad));
    // Price and ownership are read again at the tap, so a second tap after a purchase charges
    // nothing.
    if (price <= 0 || isOwned(tab, id)) return;  // nothing for sale here
    // Coins equal to the price are enough: 500 buys an item at 500, while 499 gets the toast and
    // the sound. The popup follows only if the item can also be unlocked by a video, and it is
    // handed that button.
    if (GameData::getGold() < price) {
        ToastScript::show(LanguageManager::getValueByKey("no_gold"));
        if (AudioScript* a = AudioScript::getAudioScript()) a->playSound("lackmoney", 1.0f);
        if (adFlag > 0) {
            GameObject* pop = LayerManager::showLayer(LayerManager::Layer::GoldNotEnoughLayer, true);
            if (GoldNotEnoughLayer* g = pop ? pop->getComponent<GoldNotEnoughLayer>() : nullptr)
                g->init(static_cast<GoldNotEnoughType>(kindOf(tab)), id, button("btn_ad"));
        }
        return;
    }
    // The unlock must come before afterUnlock, because the redraw reads the stored flag and would
    // otherwise offer the item for sale again.
    unlock(tab, id);
    GameData::changeGold(-price, payFrom(tab));
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_unlock();
    afterUnlock(tab, id);
    AnalyticsUtil::LogEventWithParam("click_shoppage_coinunlock", {{"item_id", itemId(kindOf(tab), id)}});
}

void UnlockRules::unlockWithAd(Tab tab, int id) {
    std::weak_ptr<UnlockRules> weak = weak_from_this();
    AdVideoUtil::ShowOrSayNoAd(
        screen_.get(), button("btn_ad"),
        [weak, tab, id](bool watched) {
            auto me = weak.lock();
            // An unfinished video leaves both the item and its area as they were.
            if (!me || !watched) return;
            unlock(tab, id);
            if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_unlock();
            me->afterUnlock(tab, id);
            AnalyticsUtil::LogEventWithParam("click_shoppage_adunlock", {{"item_id", itemId(kindOf(tab), id)}});
        },
        adFrom(tab), adScene_);
}

void UnlockRules::afterUnlock(Tab tab, int id) {
    // The item is owned but not yet worn at this point, so the default redraw shows the equip
    // button. The pre-game column therefore swaps the two children below and then stores the item,
    // while the shop column stops and leaves equipping to a tap.
    redraw(tab, id);
    if (column_ != Column::PreGame) return;
    // Bought before a run: it goes on at once.
    show("btn_equiped", true);
    show("btn_equip", false);
    equip(tab, id, owningCar_ ? owningCar_() : GameData::getUsingCar());
}

}  // namespace bw
