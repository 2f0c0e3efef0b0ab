// The garage shop on the home screen's shop tab: four item tabs (cars, paints,
// stickers, wheels), a list per tab, three stat texts and the action area.
// Tapping an item previews it on the showroom stand, owned or not; only the
// action area's equip button changes what the car wears.
//
// Sources: ShopLayerScript.cpp (life cycle, tabs, the action area, list drags),
// ShopLayerLists.cpp (the four lists and what a tap on an item does).
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/assets/Atlas.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "profile/Consts.h"
#include "util/GarageList.h"

namespace bw {

class Button;
class UnlockRules;

class ShopLayerScript : public Component {
public:
    using Tab = Consts::CurShopShowTab;
    static void describe(Fields<ShopLayerScript>& f);
    // The shop while it exists, or null.
    static ShopLayerScript* s_instance();

    // --- Wired in the home screen's template ---
    // List item templates (node trees), one per kind.
    Json demo_car, demo_paint, demo_sticker, demo_wheel;
    // Each list's items, and the panel that shows or hides the list as a whole (dragging it scrolls the list).
    Ref<GameObject> list_car_content, list_paint_content, list_sticker_content, list_wheel_content;
    Ref<GameObject> list_car, list_paint, list_sticker, list_wheel;
    Ref<GameObject> tabs;  // the tab buttons, whose images are the tab backgrounds
    Ref<Button> btn_car, btn_paint, btn_sticker, btn_wheel;
    Ref<Text> text_hp, text_gold, text_score;
    Ref<GameObject> unlockType;  // the action area

    // --- State ---
    std::shared_ptr<Atlas> atlas_shop, atlas_main, atlas_common;
    Tab curShowTab = Tab::Car;

    void show(Tab tab);
    void onClickTab(Tab tab);
    void showCarList();
    void showPaintList();
    void showStickerList();
    void showWheelList();
    void onClickCarItem(int id);
    void onClickPaintItem(int id);
    void onClickStickerItem(int id);
    void onClickWheelItem(int id);
    // Draws the action area for the item (shop column of the unlock rules).
    void setUnlockType(Tab tab, int id);
    // The container of a tab's list items, and the list's panel.
    GameObject* contentOf(Tab tab) const;
    GameObject* panelOf(Tab tab) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    void bindButtons();
    void setTabArt(Tab selected);
    // Shows the tab's list rebuilt from `ids`.
    void rebuildList(Tab tab, const Json& demo, const std::vector<int>& ids, const char* sound,
                     void (ShopLayerScript::*onClick)(int), const std::function<void(GameObject*, int)>& fill);
    void previewOnStand(Tab tab, int id);
    // The stand back to the car in use, dressed as stored, when a preview changed it.
    void resetStand();

    std::shared_ptr<UnlockRules> rules_;
    GarageListDrag drag_;
    // The stand shows something other than the stored dressing of the car in use.
    bool previewing_ = false;
};

}  // namespace bw
