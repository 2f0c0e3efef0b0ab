// GameSetCarLayer: the four garage lists, their items and what a tap on one does.
#include <algorithm>

#include "audio/AudioScript.h"
#include "config/CarEntity.h"
#include "config/PaintEntity.h"
#include "config/StickerEntity.h"
#include "config/WheelEntity.h"
#include "gameplay/GameLayer.h"
#include "platform/core/GameObject.h"
#include "profile/GameData.h"
#include "setup/GameSetCarLayer.h"
#include "setup/UnlockRules.h"
#include "util/GarageItemArt.h"
#include "util/GarageList.h"

namespace bw {

namespace {

// Ownership is not tested here, so a locked item can be tried on the run's car; the callers decide
// whether it is also stored. Without a level nothing happens.
void putOnRunCar(GameSetCarLayer::Tab tab, int id) {
    if (GameLayer* level = GameLayer::s_instance()) level->setCar(tab, id);
}

}  // namespace

GameObject* GameSetCarLayer::contentOf(Tab tab) const {
    switch (tab) {
        case Tab::Car: return list_car_content.get();
        case Tab::Paint: return list_paint_content.get();
        case Tab::Sticker: return list_sticker_content.get();
        case Tab::Wheel: return list_wheel_content.get();
    }
    return nullptr;
}

// Ownership is read again from the profile on each call, so the marks follow an unlock as soon as
// the list is refreshed.
void GameSetCarLayer::refreshLocks(Tab tab) {
    GarageList::showLocks(contentOf(tab), [tab](int id) { return UnlockRules::isOwned(tab, id); });
}

// --- Lists ---

void GameSetCarLayer::showCarList() {
    listShowAni();
    GameObject* content = list_car_content.get();
    if (!content) return;
    content->setActive(true);
    const CarEntity& cars = CarEntity::getInstance();
    Ref<GameSetCarLayer> self(this);
    // The car items are built once and kept for later openings, unlike the other three lists,
    // which rebuildList fills afresh each time.
    if (GarageList::liveItems(content).empty()) {
        int index = 0;
        for (const CarData& row : cars.dataList) {
            int id = row.id;
            GameObject* item = GarageList::makeItem(demo_car, content, id, index++, [self, id] {
                if (AudioScript* a = AudioScript::getAudioScript()) a->playSound("change_car", 1.0f);
                if (GameSetCarLayer* me = self.get()) me->onClickCarItem(id);
            });
            GarageItemArt::fillCar(item, id);
        }
    }
    // Open on the best car still to win; with every car owned, on the one in use.
    int chosen = GameData::getUsingCar();
    // The first locked car in dataSortList wins, and cars without a record are passed over. With
    // the order 3, 5, 2 and only 3 owned, the list opens on 5.
    for (const CarData& row : cars.dataSortList) {
        const LocalCarData* record = GameData::getLocalCarData(row.id);
        if (record && record->isUnlock == 0) {
            chosen = row.id;
            break;
        }
    }
    // Calling the tap handler directly applies the choice without the tap sound, which belongs to
    // the item's listener. A locked car is then only tried on, and the car in use stays the same.
    onClickCarItem(chosen);
    // The scroll index is looked up in dataList, because the items were made in that order and not
    // in that of dataSortList. An id that is not found scrolls to item 0.
    auto at =
        std::find_if(cars.dataList.begin(), cars.dataList.end(), [chosen](const CarData& r) { return r.id == chosen; });
    GarageList::scrollTo(content, at == cars.dataList.end() ? 0 : static_cast<int>(at - cars.dataList.begin()));
}

void GameSetCarLayer::rebuildList(Tab tab, const Json& demo, const std::vector<int>& ids, const char* sound,
                                  void (GameSetCarLayer::*onClick)(int),
                                  const std::function<void(GameObject*, int)>& fill) {
    listShowAni();
    GameObject* content = contentOf(tab);
    if (!content) return;
    content->setActive(true);
    // These lists always show the car in use, dressed as stored.
    onClickCarItem(GameData::getUsingCar());
    // The old items go only after the car in use is back on the stand. That step also sets
    // curShowCarId to this car, which the callers read next to choose the worn item.
    GarageList::clearItems(content);
    Ref<GameSetCarLayer> self(this);
    int index = 0;
    for (int id : ids) {
        GameObject* item = GarageList::makeItem(demo, content, id, index++, [self, id, sound, onClick] {
            if (AudioScript* a = AudioScript::getAudioScript()) a->playSound(sound, 1.0f);
            if (GameSetCarLayer* me = self.get()) (me->*onClick)(id);
        });
        fill(item, id);
    }
}

// Only paints whose carId is the car in use are listed, so the list differs from car to car and
// cannot be kept between openings.
void GameSetCarLayer::showPaintList() {
    std::vector<int> ids;
    for (const PaintData& row : PaintEntity::getInstance().dataList)
        if (row.carId == GameData::getUsingCar()) ids.push_back(row.id);
    rebuildList(Tab::Paint, demo_paint, ids, "change_color", &GameSetCarLayer::onClickPaintItem,
                [](GameObject* item, int id) { GarageItemArt::fillPaint(item, id); });
    // Selecting the stored paint replaces the action area that rebuildList has just drawn for the
    // car. If car 2 wears paint 7, this acts like a tap on paint 7, without the sound.
    if (const LocalCarData* car = GameData::getLocalCarData(curShowCarId)) onClickPaintItem(car->paint);
}

void GameSetCarLayer::showStickerList() {
    // Stickers are not tied to a car, so the whole catalogue is listed; only the preselected one
    // depends on the car.
    std::vector<int> ids;
    for (const StickerData& row : StickerEntity::getInstance().dataList) ids.push_back(row.id);
    rebuildList(Tab::Sticker, demo_sticker, ids, "change_item", &GameSetCarLayer::onClickStickerItem,
                [](GameObject* item, int id) { GarageItemArt::fillSticker(item, id, true); });
    if (const LocalCarData* car = GameData::getLocalCarData(curShowCarId)) onClickStickerItem(car->sticker);
}

void GameSetCarLayer::showWheelList() {
    std::vector<int> ids;
    for (const WheelData& row : WheelEntity::getInstance().dataList) ids.push_back(row.id);
    // Wheel icons keep the item's layout size.
    rebuildList(Tab::Wheel, demo_wheel, ids, "change_item", &GameSetCarLayer::onClickWheelItem,
                [](GameObject* item, int id) { GarageItemArt::fillWheel(item, id, false); });
    if (const LocalCarData* car = GameData::getLocalCarData(curShowCarId)) onClickWheelItem(car->wheel);
}

// --- Taps on items ---

void GameSetCarLayer::onClickCarItem(int id) {
    curShowCarId = id;
    putOnRunCar(Tab::Car, id);
    // The car in use must change before the action area is drawn, since the area compares the id
    // with it. With car 1 in use, a tap on an owned car 3 stores 3 first and then draws it as
    // equipped.
    if (UnlockRules::isOwned(Tab::Car, id)) GameData::changeUsingCar(id);
    setUnlockType(Tab::Car, id);
    GarageList::showChoice(list_car_content.get(), id);
}

// A paint is stored only when both the paint and the shown car are owned; otherwise it is just
// seen on the run's car. Storing comes before setUnlockType so that the area reads the new record.
void GameSetCarLayer::onClickPaintItem(int id) {
    putOnRunCar(Tab::Paint, id);
    if (UnlockRules::isOwned(Tab::Paint, id) && UnlockRules::isOwned(Tab::Car, curShowCarId))
        UnlockRules::equip(Tab::Paint, id, curShowCarId);
    setUnlockType(Tab::Paint, id);
    GarageList::showChoice(list_paint_content.get(), id);
}

void GameSetCarLayer::onClickStickerItem(int id) {
    putOnRunCar(Tab::Sticker, id);
    // Unlike a paint, a sticker needs only its own ownership, and it goes onto the record of the
    // car in use.
    if (UnlockRules::isOwned(Tab::Sticker, id)) UnlockRules::equip(Tab::Sticker, id, GameData::getUsingCar());
    setUnlockType(Tab::Sticker, id);
    GarageList::showChoice(list_sticker_content.get(), id);
}

void GameSetCarLayer::onClickWheelItem(int id) {
    putOnRunCar(Tab::Wheel, id);
    // The same rule as for stickers: an unowned wheel is shown on the run's car, but the stored
    // record keeps its old wheel.
    if (UnlockRules::isOwned(Tab::Wheel, id)) UnlockRules::equip(Tab::Wheel, id, GameData::getUsingCar());
    setUnlockType(Tab::Wheel, id);
    GarageList::showChoice(list_wheel_content.get(), id);
}

}  // namespace bw
