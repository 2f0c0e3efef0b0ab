// ShopLayerScript: life cycle, the tabs, the action area and dragging the lists.
#include "home/ShopLayerScript.h"

#include <utility>

#include "audio/AudioScript.h"
#include "frame/Instance.h"
#include "home/HomeSongItem.h"
#include "home/MainLayerScript.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/GameData.h"
#include "setup/UnlockRules.h"
#include "util/AtlasUtil.h"

namespace bw {

namespace {

// show() walks this array to hide the panels, so a tab missing from it would keep its panel on
// screen after another tab is chosen.
constexpr ShopLayerScript::Tab kTabs[] = {ShopLayerScript::Tab::Car, ShopLayerScript::Tab::Paint,
                                          ShopLayerScript::Tab::Sticker, ShopLayerScript::Tab::Wheel};

}  // namespace

// The strings must keep matching the names the home screen's template uses. ref() ties a member to
// an object or component, while node() hands over an item template as a Json tree for the lists to
// build from.
void ShopLayerScript::describe(Fields<ShopLayerScript>& f) {
    f.ref("list_car_content", &ShopLayerScript::list_car_content)
        .ref("list_paint_content", &ShopLayerScript::list_paint_content)
        .ref("list_sticker_content", &ShopLayerScript::list_sticker_content)
        .ref("list_wheel_content", &ShopLayerScript::list_wheel_content)
        .ref("list_car", &ShopLayerScript::list_car)
        .ref("list_paint", &ShopLayerScript::list_paint)
        .ref("list_sticker", &ShopLayerScript::list_sticker)
        .ref("list_wheel", &ShopLayerScript::list_wheel)
        .ref("tabs", &ShopLayerScript::tabs)
        .ref("btn_car", &ShopLayerScript::btn_car)
        .ref("btn_paint", &ShopLayerScript::btn_paint)
        .ref("btn_sticker", &ShopLayerScript::btn_sticker)
        .ref("btn_wheel", &ShopLayerScript::btn_wheel)
        .ref("text_hp", &ShopLayerScript::text_hp)
        .ref("text_gold", &ShopLayerScript::text_gold)
        .ref("text_score", &ShopLayerScript::text_score)
        .ref("unlockType", &ShopLayerScript::unlockType)
        .node("demo_car", &ShopLayerScript::demo_car)
        .node("demo_paint", &ShopLayerScript::demo_paint)
        .node("demo_sticker", &ShopLayerScript::demo_sticker)
        .node("demo_wheel", &ShopLayerScript::demo_wheel);
}

ShopLayerScript* ShopLayerScript::s_instance() { return instanceOf<ShopLayerScript>(); }

void ShopLayerScript::awake() {
    registerInstance(this);
    // Paints, stickers and wheels bought or equipped here go on the car in use.
    rules_ = UnlockRules::make(UnlockRules::Column::Shop, unlockType.get(), gameObject(),
                               [] { return GameData::getUsingCar(); });
    // The callback asks the Ref for the shop each time it runs and does nothing when the answer is
    // null, so the rules object never has to hold a plain pointer to this component.
    Ref<ShopLayerScript> self(this);
    // The redraw comes back through this class's setUnlockType() rather than staying inside the
    // rules, so the lock marks in the list are redrawn together with the action area.
    rules_->setRedraw([self](Tab tab, int id) {
        if (ShopLayerScript* me = self.get()) me->setUnlockType(tab, id);
    });
    bindButtons();
}

void ShopLayerScript::onDestroy() { unregisterInstance(this); }

// Opening the shop starts on the cars each time; the tab that was open before is not restored.
void ShopLayerScript::onEnable() { show(Tab::Car); }

void ShopLayerScript::onDisable() {
    drag_.stop();
    // Leaving the tab takes a preview off the stand; a hidden home screen is
    // redressed when it comes back.
    MainLayerScript* home = MainLayerScript::s_instance();
    // When this test fails, previewing_ may stay true. That does no harm, because the next
    // onEnable() goes through show(), which resets the stand and clears the flag.
    if (previewing_ && home && home->gameObject()->activeInHierarchy() && !gameObject()->isDestroyed()) resetStand();
}

void ShopLayerScript::bindButtons() {
    Ref<ShopLayerScript> self(this);
    const std::pair<Tab, const Ref<Button>*> buttons[] = {{Tab::Car, &btn_car},
                                                          {Tab::Paint, &btn_paint},
                                                          {Tab::Sticker, &btn_sticker},
                                                          {Tab::Wheel, &btn_wheel}};
    for (const auto& [tab, button] : buttons) {
        Button* b = button->get();
        if (!b) continue;
        // Cleared first so that binding twice cannot make one click run twice. It also removes
        // listeners that others added, so extra ones must be added after awake().
        b->removeAllListeners();
        // The tab is copied into the closure, which outlives the local array. The form "tab = tab"
        // is needed because C++17 does not let a structured binding be captured by its bare name.
        b->addListener([self, tab = tab] {
            if (ShopLayerScript* me = self.get()) me->onClickTab(tab);
        });
    }
}

void ShopLayerScript::onClickTab(Tab tab) {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
    show(tab);
}

// Switches tabs in a fixed order: atlases, panels off, tab art, stand, list. The chosen panel is
// hidden with the rest and nothing here turns it on again; that is left to the list builder.
void ShopLayerScript::show(Tab tab) {
    // Fetched before setTabArt(), which draws from all three atlases.
    atlas_shop = AtlasUtil::getAtlas_shop();
    atlas_main = AtlasUtil::getAtlas_main();
    atlas_common = AtlasUtil::getAtlas_common();
    for (Tab t : kTabs)
        if (GameObject* panel = panelOf(t)) panel->setActive(false);
    // update() finds the list to drag through this field, so it has to change together with the
    // visible panel.
    curShowTab = tab;
    setTabArt(tab);
    void (ShopLayerScript::*builder)() = nullptr;
    switch (tab) {
        case Tab::Car: builder = &ShopLayerScript::showCarList; break;
        case Tab::Paint: builder = &ShopLayerScript::showPaintList; break;
        case Tab::Sticker: builder = &ShopLayerScript::showStickerList; break;
        case Tab::Wheel: builder = &ShopLayerScript::showWheelList; break;
    }
    // A value outside the four tabs ends here with all panels hidden and the stand left as it was.
    if (!builder) return;
    // Takes off a preview made in the former tab. It runs before the builder, so anything the
    // builder puts on the stand is not undone.
    resetStand();
    (this->*builder)();
}

// Resets every tab to its plain look and then dresses the selected one, so the method needs no
// record of which tab was selected before.
void ShopLayerScript::setTabArt(Tab selected) {
    if (GameObject* bar = tabs.get())
        for (int i = 0; i < bar->childCount(); ++i) GarageList::setSprite(bar->child(i), atlas_common, "kong");
    const std::pair<Tab, const Ref<Button>*> buttons[] = {{Tab::Car, &btn_car},
                                                          {Tab::Paint, &btn_paint},
                                                          {Tab::Sticker, &btn_sticker},
                                                          {Tab::Wheel, &btn_wheel}};
    for (const auto& [tab, button] : buttons)
        GarageList::setSprite(GarageList::iconOf(*button), atlas_shop, GarageList::tabIcon(tab, false));
    for (const auto& [tab, button] : buttons) {
        // The empty-Ref test protects the next statement, which goes through the button to its
        // game object.
        if (tab != selected || !*button) continue;
        GarageList::setSprite((*button)->gameObject(), atlas_main, "sy_bt_4_1");
        GarageList::setSprite(GarageList::iconOf(*button), atlas_shop, GarageList::tabIcon(tab, true));
    }
}

// Does not test previewing_ itself: show() calls it on each tab change, preview or not. The flag
// is cleared even when there is no home screen to redress.
void ShopLayerScript::resetStand() {
    previewing_ = false;
    if (MainLayerScript* home = MainLayerScript::s_instance()) home->setCar(Tab::Car, GameData::getUsingCar());
}

void ShopLayerScript::setUnlockType(Tab tab, int id) {
    if (rules_) rules_->setUnlockType(tab, id);
    // Goes over the whole list of the tab and not just item `id`, asking the ownership rule afresh
    // for each item, so a purchase shows at once wherever its lock is drawn. contentOf() must
    // therefore be given the same tab as the rule.
    GarageList::showLocks(contentOf(tab), [tab](int item) { return UnlockRules::isOwned(tab, item); });
}

void ShopLayerScript::update(float) {
    // A press anywhere on the shown list drags it.
    drag_.update(panelOf(curShowTab), contentOf(curShowTab));
}

}  // namespace bw
