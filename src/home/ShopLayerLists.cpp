// ShopLayerScript: the four lists, their items and what a tap on one does.
#include "audio/AudioScript.h"
#include "config/CarEntity.h"
#include "config/PaintEntity.h"
#include "config/StickerEntity.h"
#include "config/WheelEntity.h"
#include "home/MainLayerScript.h"
#include "home/ShopLayerScript.h"
#include "platform/core/GameObject.h"
#include "profile/GameData.h"
#include "util/GarageItemArt.h"

namespace bw {

namespace {

void setText(const Ref<Text>& t, const std::string& text) {
    if (Text* label = t.get()) label->setText(text);
}

std::string percentText(float factor) { return std::to_string(GarageItemArt::bonusPercent(factor)) + "%"; }

// An id that is not in the catalogue counts as a bonus of 0. Stickers add to gold and wheels to
// score, so this feeds text_gold and wheelBonus feeds text_score.
float stickerBonus(int id) {
    const StickerData* s = StickerEntity::getInstance().getDataById(id);
    return s ? s->addGold : 0.0f;
}

float wheelBonus(int id) {
    const WheelData* w = WheelEntity::getInstance().getDataById(id);
    return w ? w->addScore : 0.0f;
}

void playSound(const char* name) {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound(name, 1.0f);
}

}  // namespace

// The content object is the parent of the items, while panelOf gives the whole list that is
// switched on. Either can be null when its field is not set.
GameObject* ShopLayerScript::contentOf(Tab tab) const {
    switch (tab) {
        case Tab::Car: return list_car_content.get();
        case Tab::Paint: return list_paint_content.get();
        case Tab::Sticker: return list_sticker_content.get();
        case Tab::Wheel: return list_wheel_content.get();
    }
    return nullptr;
}

GameObject* ShopLayerScript::panelOf(Tab tab) const {
    switch (tab) {
        case Tab::Car: return list_car.get();
        case Tab::Paint: return list_paint.get();
        case Tab::Sticker: return list_sticker.get();
        case Tab::Wheel: return list_wheel.get();
    }
    return nullptr;
}

// --- Lists ---

void ShopLayerScript::showCarList() {
    GameObject* content = list_car_content.get();
    if (!content) return;
    if (GameObject* panel = panelOf(Tab::Car)) panel->setActive(true);
    // Built once: the catalogue of cars does not change while the game runs.
    if (GarageList::liveItems(content).empty()) {
        Ref<ShopLayerScript> self(this);
        int index = 0;
        for (const CarData& row : CarEntity::getInstance().dataList) {
            // Copied out of the row, so the listener keeps a plain number and not a reference into
            // the catalogue.
            int id = row.id;
            GameObject* item = GarageList::makeItem(demo_car, content, id, index++, [self, id] {
                playSound("change_car");
                if (ShopLayerScript* me = self.get()) me->onClickCarItem(id);
            });
            GarageItemArt::fillCar(item, id);
        }
    }
    // Runs on every call, also when the list was built earlier, so opening the car list selects
    // the car in use again and drops an earlier preview.
    onClickCarItem(GameData::getUsingCar());
}

void ShopLayerScript::rebuildList(Tab tab, const Json& demo, const std::vector<int>& ids, const char* sound,
                                  void (ShopLayerScript::*onClick)(int),
                                  const std::function<void(GameObject*, int)>& fill) {
    // The shared path of the paint, sticker and wheel lists: the callers choose the ids, the tap
    // handler and the drawing, and this method makes the items in the order of ids.
    GameObject* content = contentOf(tab);
    if (!content) return;
    if (GameObject* panel = panelOf(tab)) panel->setActive(true);
    // Unlike the car list, these are made anew each time. Without the clearing, every visit would
    // add a second set of items below the first.
    GarageList::clearItems(content);
    Ref<ShopLayerScript> self(this);
    int index = 0;
    for (int id : ids) {
        GameObject* item = GarageList::makeItem(demo, content, id, index++, [self, id, sound, onClick] {
            // The sound is kept as a bare pointer for as long as the item lives, so callers must
            // pass a string literal, as the three here do, and not the text of a temporary string.
            playSound(sound);
            if (ShopLayerScript* me = self.get()) (me->*onClick)(id);
        });
        fill(item, id);
    }
}

void ShopLayerScript::showPaintList() {
    // A paint fits its own car only: the list holds the paints of the car in use.
    int car = GameData::getUsingCar();
    std::vector<int> ids;
    for (const PaintData& row : PaintEntity::getInstance().dataList)
        if (row.carId == car) ids.push_back(row.id);
    rebuildList(Tab::Paint, demo_paint, ids, "change_color", &ShopLayerScript::onClickPaintItem,
                [](GameObject* item, int id) { GarageItemArt::fillPaint(item, id); });
    // Comes after the rebuild, because the choice can only be marked on items that exist. Without
    // a record for the car, nothing is selected.
    if (const LocalCarData* record = GameData::getLocalCarData(car)) onClickPaintItem(record->paint);
}

void ShopLayerScript::showStickerList() {
    std::vector<int> ids;
    for (const StickerData& row : StickerEntity::getInstance().dataList) ids.push_back(row.id);
    rebuildList(Tab::Sticker, demo_sticker, ids, "change_item", &ShopLayerScript::onClickStickerItem,
                [](GameObject* item, int id) { GarageItemArt::fillSticker(item, id, true); });
    // The catalogue lists every sticker for any car, but the one selected is the sticker stored
    // for the car in use.
    if (const LocalCarData* record = GameData::getLocalCarData(GameData::getUsingCar()))
        onClickStickerItem(record->sticker);
}

void ShopLayerScript::showWheelList() {
    std::vector<int> ids;
    for (const WheelData& row : WheelEntity::getInstance().dataList) ids.push_back(row.id);
    rebuildList(Tab::Wheel, demo_wheel, ids, "change_item", &ShopLayerScript::onClickWheelItem,
                [](GameObject* item, int id) { GarageItemArt::fillWheel(item, id, true); });
    // Selecting the stored wheel runs the same path as a tap, so the stand, the unlock state and
    // the score text are all brought up to date.
    if (const LocalCarData* record = GameData::getLocalCarData(GameData::getUsingCar()))
        onClickWheelItem(record->wheel);
}

// --- Taps on items ---

void ShopLayerScript::previewOnStand(Tab tab, int id) {
    // Without the home screen there is no stand to show the item on, and previewing_ stays as it
    // was.
    MainLayerScript* home = MainLayerScript::s_instance();
    if (!home) return;
    home->setCar(tab, id);
    int usingCar = GameData::getUsingCar();
    const LocalCarData* stored = GameData::getLocalCarData(usingCar);
    // Compares the tapped item with what is stored for the car in use. If paint 3 is stored,
    // tapping paint 5 gives false and tapping 3 gives true. A car without a record counts as not
    // stored.
    bool asStored = stored && (tab == Tab::Car       ? id == usingCar
                               : tab == Tab::Paint   ? id == stored->paint
                               : tab == Tab::Sticker ? id == stored->sticker
                                                     : id == stored->wheel);
    // The flag only ever rises here. After trying paint 5, tapping the stored sticker must not
    // clear it, because the paint on the stand still differs.
    previewing_ = previewing_ || !asStored;
}

void ShopLayerScript::onClickCarItem(int id) {
    // Goes through the same check as the other tabs, so any car other than the one in use turns
    // the preview flag on.
    previewOnStand(Tab::Car, id);
    // A car shown from its own record drops any earlier preview.
    if (id == GameData::getUsingCar()) previewing_ = false;
    GarageList::showChoice(list_car_content.get(), id);
    const CarData* car = CarEntity::getInstance().getDataById(id);
    // Health comes from the catalogue, but the two percentages depend on the sticker and wheel
    // stored for this car, so they are written only when it has a record.
    const LocalCarData* record = GameData::getLocalCarData(id);
    if (car) setText(text_hp, std::to_string(car->hp));
    if (record) {
        setText(text_gold, percentText(stickerBonus(record->sticker)));
        setText(text_score, percentText(wheelBonus(record->wheel)));
    }
    setUnlockType(Tab::Car, id);
}

// Paints carry no bonus, so no figure is rewritten here, unlike for stickers and wheels.
void ShopLayerScript::onClickPaintItem(int id) {
    previewOnStand(Tab::Paint, id);
    setUnlockType(Tab::Paint, id);
    GarageList::showChoice(list_paint_content.get(), id);
}

void ShopLayerScript::onClickStickerItem(int id) {
    previewOnStand(Tab::Sticker, id);
    setUnlockType(Tab::Sticker, id);
    GarageList::showChoice(list_sticker_content.get(), id);
    // Shows the bonus of the tapped sticker, even when it is only being tried on and not stored
    // for the car.
    setText(text_gold, percentText(stickerBonus(id)));
}

void ShopLayerScript::onClickWheelItem(int id) {
    previewOnStand(Tab::Wheel, id);
    setUnlockType(Tab::Wheel, id);
    GarageList::showChoice(list_wheel_content.get(), id);
    // As with stickers, the figure follows the tapped wheel. Selecting the car in use again brings
    // back the stored one.
    setText(text_score, percentText(wheelBonus(id)));
}

}  // namespace bw
