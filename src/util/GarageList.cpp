/*
 * Builds and moves a one-row item list whose state lives in the scene nodes themselves: an item's
 * name is its id, and the content node's local x is the scroll offset, 0 at the start and negative
 * further along. A row is filled through makeItem, then marked by showChoice and showLocks, which
 * recognise items by name. GarageListDrag turns pointer and wheel input into calls of scroll,
 * where the limits are kept.
 */
#include "util/GarageList.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/assets/Atlas.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "util/CommonUtil.h"

namespace bw {

namespace {

// One tab's icon names, unselected then selected. A new tab needs a row in the table below, or
// tabIcon finds no name for it.
struct TabArt {
    GarageList::Tab tab;
    const char* off;
    const char* on;
};

constexpr TabArt kTabArt[] = {
    {GarageList::Tab::Car, "sd_che_2", "sd_che_1"},
    {GarageList::Tab::Paint, "sd_ss_2", "sd_ss_1"},
    {GarageList::Tab::Sticker, "sd_tiet_2", "sd_tiet_1"},
    {GarageList::Tab::Wheel, "sd_lt_2", "sd_lt_1"},
};

}  // namespace

// Leaving out destroyed children matters when a list is cleared and refilled within one frame:
// only the new items are then counted, marked and scrolled over.
std::vector<GameObject*> GarageList::liveItems(GameObject* content) {
    std::vector<GameObject*> out;
    if (!content) return out;
    for (int i = 0; i < content->childCount(); ++i)
        if (!content->child(i)->isDestroyed()) out.push_back(content->child(i));
    return out;
}

GameObject* GarageList::makeItem(const Json& demo, GameObject* content, int id, int index,
                                 std::function<void()> onClick) {
    if (!content || !demo.is_object()) return nullptr;
    GameObject* item = instantiateJson(demo, content, "garage list item");
    if (!item) return nullptr;
    item->setActive(true);
    item->setName(std::to_string(id));
    Vec3 p = item->transform().localPosition();
    // Only x is replaced, so the template decides the height and depth of the row; index 2 lands
    // at x = 472.
    item->transform().setLocalPosition({static_cast<float>(index) * kItemPitch, p.y, p.z});
    if (Button* b = item->getComponent<Button>()) {
        // Any listener the copy already carries is dropped, so a tap runs onClick alone.
        b->removeAllListeners();
        b->addListener(std::move(onClick));
    }
    return item;
}

void GarageList::clearItems(GameObject* content) {
    for (GameObject* item : liveItems(content)) GameObject::destroy(item);
    if (content) {
        Vec3 p = content->transform().localPosition();
        content->transform().setLocalPosition({0, p.y, p.z});
    }
}

// An id that matches no item clears the frame from the whole row.
void GarageList::showChoice(GameObject* content, int id) {
    std::string name = std::to_string(id);
    for (GameObject* item : liveItems(content))
        if (GameObject* choice = item->find("choice")) choice->setActive(item->name() == name);
}

// The id is read back from the name makeItem gave the item, so items must not be renamed.
void GarageList::showLocks(GameObject* content, const std::function<bool(int)>& owned) {
    for (GameObject* item : liveItems(content))
        if (GameObject* lock = item->find("lock")) lock->setActive(!owned(std::atoi(item->name().c_str())));
}

void GarageList::scroll(GameObject* content, float dx) {
    if (!content || !content->activeInHierarchy() || dx == 0) return;
    size_t n = liveItems(content).size();
    // Five items give 4 * 236, so x stays within -944..0; an empty or single-item list cannot
    // move.
    float minX = -kItemPitch * static_cast<float>(n > 0 ? n - 1 : 0);
    Vec3 p = content->transform().localPosition();
    content->transform().setLocalPosition({std::clamp(p.x + dx, minX, 0.0f), p.y, p.z});
}

// The index is not clamped here, unlike in scroll, so the caller must pass a place that exists.
void GarageList::scrollTo(GameObject* content, int index) {
    if (!content) return;
    Vec3 p = content->transform().localPosition();
    content->transform().setLocalPosition({-kItemPitch * static_cast<float>(index), p.y, p.z});
}

void GarageList::setSprite(GameObject* node, const std::shared_ptr<Atlas>& atlas, const char* name) {
    Image* img = node ? node->getComponent<Image>() : nullptr;
    if (!img || !atlas) return;
    if (auto sprite = atlas->getSprite(name)) img->setSprite(sprite);
}

GameObject* GarageList::iconOf(const Ref<Button>& tab) {
    GameObject* o = tab ? tab->gameObject() : nullptr;
    return o && o->childCount() > 0 ? o->child(0) : nullptr;
}

const char* GarageList::tabIcon(Tab tab, bool selected) {
    for (const TabArt& a : kTabArt)
        if (a.tab == tab) return selected ? a.on : a.off;
    return "";
}

// The press is looked at last, so a new drag first moves the list on the next frame, measured from
// the lastX_ stored here.
void GarageListDrag::update(GameObject* area, GameObject* content) {
    if (dragging_) {
        if (Input::getMouseButton()) {
            float x = CommonUtil::getCurMousePosToUI().x;
            GarageList::scroll(content, x - lastX_);
            lastX_ = x;
        } else {
            dragging_ = false;
        }
    }
    bool overList = area && area->activeInHierarchy() && CommonUtil::mousePosIsInContent(area);
    // A notch away from the player brings the earlier items back, like a page scrolled up.
    if (float notches = Input::mouseScrollDelta(); notches != 0 && overList && !dragging_)
        GarageList::scroll(content, notches * kWheelStep);
    if (!Input::getMouseButtonDown()) return;
    if (overList) {
        dragging_ = true;
        lastX_ = CommonUtil::getCurMousePosToUI().x;
    }
}

}  // namespace bw
