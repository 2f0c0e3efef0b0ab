/*
 * Puts atlas pictures on images for the pop-ups, fades a button in and shows the no-ad toast. The
 * icon setters all end in setSprite, which answers false and leaves the image untouched when the
 * image or the picture is missing.
 */
#include "progression/PopupArt.h"

#include "config/CarEntity.h"
#include "config/SongListEntity.h"
#include "frame/ToastScript.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "util/AtlasUtil.h"
#include "util/LanguageManager.h"

namespace bw {

namespace {

// The native size is applied after the new sprite is in place, because it is taken from the sprite
// the image holds at that moment.
bool setSprite(Image* img, std::shared_ptr<const Sprite> sprite, bool nativeSize) {
    if (!img || !sprite) return false;
    img->setSprite(std::move(sprite));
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
    // A song missing from the list stops here, before song_icon is read through the null pointer.
    return song && setSprite(img, spriteOf(AtlasUtil::getAtlas_songicon(), song->song_icon), true);
}

void PopupArt::revealButton(Button* btn) {
    if (!btn) return;
    GameObject* obj = btn->gameObject();
    obj->setActive(true);
    // The text is looked up on the button's own object and the image on its first child; either
    // may be absent and is then skipped.
    Graphic* label = obj->getComponent<Text>();
    Graphic* image = obj->childCount() > 0 ? obj->child(0)->getComponent<Image>() : nullptr;
    for (Graphic* g : {label, image}) {
        if (!g) continue;
        // Starts from fully transparent white, so a tint set earlier is lost; the fade then brings
        // alpha from 0 to 1 in half a second.
        g->setColor({1, 1, 1, 0});
        Tween::fade(g, 1.0f, 0.5f);
    }
}

void PopupArt::toastNoAd() { ToastScript::show(LanguageManager::getValueByKey("no_ad")); }

}  // namespace bw
