// The pre-game car setup, opened over a built level while the run waits: the
// song's name and best score, a hint, and a compact garage whose tapped items
// go straight onto the run's car (owned ones are equipped at once). A tap
// anywhere outside the garage's controls starts the run.
//
// Sources: GameSetCarLayer.cpp (life cycle, first frame, tap to play),
// GameSetCarLayerGarage.cpp (opening and closing, tabs, the action area),
// GameSetCarLayerLists.cpp (the four lists and their items).
#pragma once
#include <functional>
#include <memory>
#include <string>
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

class GameSetCarLayer : public Component {
public:
    using Tab = Consts::CurShopShowTab;
    static void describe(Fields<GameSetCarLayer>& f);
    // The setup screen once it has run its first frame, or null.
    static GameSetCarLayer* s_instance();

    // Distance between two list items.
    static constexpr float kItemPitch = GarageList::kItemPitch;
    // Runs started in a row without opening the garage ("weidianjixuanche").
    static inline const std::string kSkipGarageKey = "weidianjixuanche";

    // --- Wired in the template ---
    Ref<Text> Text_name;
    Ref<Text> Text_bestScore;
    Ref<Text> text_star;
    Ref<Text> text_jinbi;
    Ref<GameObject> tip;  // the hint, with the child "finger"
    Ref<Button> btn_car;
    Ref<Button> btn_paint;
    Ref<Button> btn_sticker;
    Ref<Button> btn_wheel;
    Ref<Button> btn_close;
    Ref<GameObject> tabs;
    Ref<GameObject> list_bg;
    Ref<GameObject> bottomRect;
    // List item templates (node trees), one per kind.
    Json demo_car, demo_paint, demo_sticker, demo_wheel;
    Ref<GameObject> list_car_content;
    Ref<GameObject> list_paint_content;
    Ref<GameObject> list_sticker_content;
    Ref<GameObject> list_wheel_content;
    Ref<GameObject> unlockType;  // the action area

    // --- State ---
    std::shared_ptr<Atlas> atlas_shop, atlas_main;
    bool isClickChoiceCar = false;
    int curShowCarId = 1;
    Tab curShowTab = Tab::Car;
    float listBgPosY = 0;
    Vec3 btn_car_pos, btn_paint_pos, btn_sticker_pos, btn_wheel_pos, btn_close_pos;

    // Coins and the sum of the best stars of every song.
    void refreshTopUI();
    // Opens the garage on the car tab.
    void onClickSetCar();
    void onClickTab(Tab tab);
    void onClickCloseTab();
    void show(Tab tab);
    void showCarList();
    void showPaintList();
    void showStickerList();
    void showWheelList();
    // Slides the list background in from 300 units below its resting place.
    void listShowAni();
    void onClickCarItem(int id);
    void onClickPaintItem(int id);
    void onClickStickerItem(int id);
    void onClickWheelItem(int id);
    // Draws the action area for the item (pre-game column of the unlock rules).
    void setUnlockType(Tab tab, int id);
    // Starts the run as a tap outside the garage does (the screen closes).
    void tapToPlay();
    // Whether a press at the pointer's position now would start the run.
    bool pressStartsRun() const;

    void start() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    void bindButtons();
    void fanOutButtons();
    void setTabArt(Tab selected);
    GameObject* contentOf(Tab tab) const;
    // Shows the tab's list rebuilt from `ids` (the car in use goes back on the stand first).
    void rebuildList(Tab tab, const Json& demo, const std::vector<int>& ids, const char* sound,
                     void (GameSetCarLayer::*onClick)(int), const std::function<void(GameObject*, int)>& fill);
    void refreshLocks(Tab tab);

    std::shared_ptr<UnlockRules> rules_;
    int refresherId_ = -1;
    bool started_ = false;
    bool leaving_ = false;
    GarageListDrag drag_;
};

}  // namespace bw
