/*
 * Puts item pictures on images and fades a button in for the reward pop-ups. The icon setters look
 * up a sprite by id or name and pass it to one shared helper, which reports whether anything was
 * drawn, so a missing atlas, table row or sprite leaves the image as it was. No state is kept
 * between calls.
 */
#include "popups/PopupArt.h"

#include "config/CarEntity.h"
#include "config/PaintEntity.h"
#include "config/SongListEntity.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "util/AtlasUtil.h"

namespace bw {

namespace {

bool setSprite(Image* img, std::shared_ptr<const Sprite> sprite, bool nativeSize) {
    if (!img || !sprite) return false;
    img->setSprite(std::move(sprite));
    // The native size is that of the sprite just set, so this has to follow setSprite.
    if (nativeSize) img->setNativeSize();
    return true;
}

std::shared_ptr<const Sprite> spriteOf(const AtlasUtil::AtlasPtr& atlas, const std::string& name) {
    return atlas ? atlas->getSprite(name) : nullptr;
}

}  // namespace

bool PopupArt::setCarIcon(Image* img, int carId) {
    return setSprite(img, CarEntity::getInstance().getCarIcon(carId), true);
}

bool PopupArt::setShopIcon(Image* img, const std::string& name, bool nativeSize) {
    return setSprite(img, spriteOf(AtlasUtil::getAtlas_shop(), name), nativeSize);
}

bool PopupArt::setPassIcon(Image* img, const std::string& name) {
    return setSprite(img, spriteOf(AtlasUtil::getAtlas_passTicket(), name), true);
}

bool PopupArt::setSongIcon(Image* img, int songId) {
    const SongListData* song = SongListEntity::getInstance().getDataBySongId(songId);
    // An unknown song stops at the null test, before its icon name is read.
    return song && setSprite(img, spriteOf(AtlasUtil::getAtlas_songicon(), song->song_icon), true);
}

bool PopupArt::setPaintCan(GameObject* can, int paintId) {
    const PaintData* paint = PaintEntity::getInstance().getDataById(paintId);
    GameObject* color = can ? can->find("color") : nullptr;
    Image* img = color ? color->getComponent<Image>() : nullptr;
    // Both the paint row and the tintable image are checked before anything changes, so a false
    // result leaves the can untouched.
    if (!paint || !img) return false;
    img->setColor(paint->color());
    return true;
}

void PopupArt::revealButton(Button* btn, Color from) {
    if (!btn) return;
    GameObject* obj = btn->gameObject();
    obj->setActive(true);
    // The text sits on the button's own object and the image on its first child; either may be
    // missing and is then skipped.
    Graphic* label = obj->getComponent<Text>();
    Graphic* image = obj->childCount() > 0 ? obj->child(0)->getComponent<Image>() : nullptr;
    for (Graphic* g : {label, image}) {
        if (!g) continue;
        // The start colour must be set before the fade, or a label that is already opaque would
        // show no change.
        g->setColor(from);
        Tween::fade(g, 1.0f, 0.5f);
    }
}

}  // namespace bw
