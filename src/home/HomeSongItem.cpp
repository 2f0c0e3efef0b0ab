/*
 * Redraws named children of a song item; show() and setSprite() do the work for the other methods.
 * Missing nodes or art are skipped without a log, so items of differing layout can share the
 * calls.
 */
#include "home/HomeSongItem.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "profile/LocalSongData.h"

namespace bw {

void HomeSongItem::setSprite(GameObject* item, const char* child, const std::shared_ptr<Atlas>& atlas,
                             const std::string& sprite) {
    GameObject* node = item ? item->find(child) : nullptr;
    Image* img = node ? node->getComponent<Image>() : nullptr;
    if (!img || !atlas) return;
    // An unknown sprite name leaves the previous picture in place.
    if (auto s = atlas->getSprite(sprite)) img->setSprite(s);
}

void HomeSongItem::show(GameObject* item, const char* child, bool on) {
    if (GameObject* node = item ? item->find(child) : nullptr) node->setActive(on);
}

void HomeSongItem::setStars(GameObject* item, const LocalSongData& record, const std::shared_ptr<Atlas>& atlas_main) {
    static constexpr const char* kSlots[] = {"aixin1", "aixin2", "aixin3"};
    for (int n = 1; n <= 3; ++n) {
        const char* slot = kSlots[n - 1];
        show(item, slot, record.isUnlock == 1);
        // Two stars light slots 1 and 2 and leave slot 3 dark. Sprites are set on hidden slots
        // too.
        setSprite(item, slot, atlas_main, record.starNum >= n ? "sy_ic_2_1" : "sy_ic_2_2");
    }
}

void HomeSongItem::setHeart(GameObject* item, bool liked, const std::shared_ptr<Atlas>& atlas_main) {
    setSprite(item, "btn_aixin/Image", atlas_main, liked ? "sy_ic_3_1" : "sy_ic_3_2");
}

// Both buttons are set together, so one replaces the other.
void HomeSongItem::setPreviewing(GameObject* item, bool previewing) {
    show(item, "btn_tryListenPause", previewing);
    show(item, "btn_tryListen", !previewing);
}

}  // namespace bw
