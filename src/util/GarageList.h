// The item lists of the garage screens (the home screen's shop and the
// pre-game setup): one row of items made from a template, each named after its
// item id and placed a pitch apart, with a "choice" frame on the selected one;
// the row scrolls sideways while a press that began on the list is held, or by the wheel.
#pragma once
#include <functional>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/core/Object.h"
#include "profile/Consts.h"

namespace bw {

class GameObject;
class Button;
class Atlas;

class GarageList {
public:
    using Tab = Consts::CurShopShowTab;
    // Distance between two list items; a list never scrolls past its first or last item.
    static constexpr float kItemPitch = 236.0f;

    // Items still in the list (destroyed ones linger until the frame ends).
    static std::vector<GameObject*> liveItems(GameObject* content);
    // A shown copy of `demo` under `content`, named `id`, at place `index`, running `onClick` when tapped.
    static GameObject* makeItem(const Json& demo, GameObject* content, int id, int index,
                                std::function<void()> onClick);
    // Destroys every item and scrolls back to the start.
    static void clearItems(GameObject* content);
    // "choice" shown on the item named `id` only.
    static void showChoice(GameObject* content, int id);
    // "lock" shown on every item whose id `owned` denies.
    static void showLocks(GameObject* content, const std::function<bool(int)>& owned);
    // Moves a shown list by `dx`, kept between its first and its last item.
    static void scroll(GameObject* content, float dx);
    // Brings item `index` to the list's first place.
    static void scrollTo(GameObject* content, int index);
    // Shows sprite `name` of `atlas` on `node`'s image; nothing when either is missing.
    static void setSprite(GameObject* node, const std::shared_ptr<Atlas>& atlas, const char* name);
    // A tab button's icon: its first child.
    static GameObject* iconOf(const Ref<Button>& tab);
    // The tab icon's sprite in the shop atlas ("sd_che_1" for a selected car tab, ...).
    static const char* tabIcon(Tab tab, bool selected);
};

// A drag along a list: it starts with a press inside `area` and moves the list
// by the pointer's sideways travel, frame by frame, until the press ends. On a
// desktop the mouse wheel over the list moves it too, half an item a notch.
class GarageListDrag {
public:
    static constexpr float kWheelStep = GarageList::kItemPitch / 2;
    // Call once a frame with the list's area and the list shown now.
    void update(GameObject* area, GameObject* content);
    void stop() { dragging_ = false; }
    bool dragging() const { return dragging_; }

private:
    bool dragging_ = false;
    float lastX_ = 0;
};

}  // namespace bw
