/*
 * Fills a garage item's template with the picture, name, bonus and quality of a car, paint,
 * sticker, wheel or song. Each fill method looks its row up by id and leaves the template
 * untouched if there is none. The helpers then find children by path and skip whatever is absent,
 * so templates may leave out parts they do not show.
 */
#include "util/GarageItemArt.h"

#include <cmath>

#include "config/CarEntity.h"
#include "config/PaintEntity.h"
#include "config/SongListEntity.h"
#include "config/StickerEntity.h"
#include "config/WheelEntity.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "util/AtlasUtil.h"
#include "util/LanguageManager.h"

namespace bw {

namespace {

// Gives null if the root, the child or its Image is missing, so callers need a single test.
Image* imageAt(GameObject* root, const char* path) {
    GameObject* o = root ? root->find(path) : nullptr;
    return o ? o->getComponent<Image>() : nullptr;
}

void setText(GameObject* root, const char* path, const std::string& text) {
    GameObject* o = root ? root->find(path) : nullptr;
    if (Text* t = o ? o->getComponent<Text>() : nullptr) t->setText(text);
}

// The native size is applied only after the new sprite is set, so it follows that sprite and not
// the template's.
void setShopSprite(GameObject* root, const char* path, const std::string& name, bool nativeSize) {
    Image* img = imageAt(root, path);
    if (!img) return;
    auto atlas = AtlasUtil::getAtlas_shop();
    auto sprite = atlas ? atlas->getSprite(name) : nullptr;
    if (!sprite) return;  // the template's colour stands in
    img->setSprite(sprite);
    if (nativeSize) img->setNativeSize();
}

void setQuality(GameObject* root, int quality) {
    std::string q = std::to_string(quality);
    setShopSprite(root, "pinzhi1", "pinzhi" + q + "_1", false);
    setShopSprite(root, "pinzhi2", "pinzhi" + q + "_2", false);
}

}  // namespace

// 0.29 may be stored slightly low and multiply to just under 29; the added 0.001 lifts it to 29. A
// true 29.5 is still cut down to 29.
int GarageItemArt::bonusPercent(float factor) {
    // A hair above the product: a factor stored a shade under a whole percent still shows that percent.
    return static_cast<int>(std::floor(factor * 100.0f + 1e-3f));
}

// A factor of 0.05 gives the translated word followed by "+5%".
std::string GarageItemArt::bonusText(const std::string& key, float factor) {
    return LanguageManager::getValueByKey(key) + "+" + std::to_string(bonusPercent(factor)) + "%";
}

void GarageItemArt::fillCar(GameObject* root, int id) {
    const CarData* car = CarEntity::getInstance().getDataById(id);
    if (!car) return;
    // A missing icon does not hold back the texts and quality below.
    if (Image* icon = imageAt(root, "icon"))
        if (auto sprite = CarEntity::getInstance().getCarIcon(id)) icon->setSprite(sprite);
    setText(root, "name", car->name);
    setText(root, "bottom_bg/Text", "HP:" + std::to_string(car->hp));
    setQuality(root, car->quality);
}

void GarageItemArt::fillPaint(GameObject* root, int id) {
    const PaintData* paint = PaintEntity::getInstance().getDataById(id);
    if (!paint) return;
    if (Image* color = imageAt(root, "guanzi/color")) color->setColor(paint->color());
}

// iconNativeSize affects the icon alone; the quality pictures keep the template's size.
void GarageItemArt::fillSticker(GameObject* root, int id, bool iconNativeSize) {
    const StickerData* sticker = StickerEntity::getInstance().getDataById(id);
    if (!sticker) return;
    setShopSprite(root, "icon", "sticker" + std::to_string(id), iconNativeSize);
    setText(root, "bottom_bg/Text", bonusText("coin", sticker->addGold));
    setQuality(root, sticker->quality);
}

void GarageItemArt::fillWheel(GameObject* root, int id, bool iconNativeSize) {
    const WheelData* wheel = WheelEntity::getInstance().getDataById(id);
    if (!wheel) return;
    setShopSprite(root, "icon", "wheel" + std::to_string(id), iconNativeSize);
    setText(root, "bottom_bg/Text", bonusText("score", wheel->addScore));
    setQuality(root, wheel->quality);
}

void GarageItemArt::fillSong(GameObject* root, int id) {
    const SongListData* song = SongListEntity::getInstance().getDataBySongId(id);
    if (!song) return;
    setText(root, "name", song->song_name);
    if (Image* icon = imageAt(root, "icon")) {
        auto atlas = AtlasUtil::getAtlas_songicon();
        // The sprite's name comes from the song's row, not from its id as with stickers and
        // wheels.
        if (auto sprite = atlas ? atlas->getSprite(song->song_icon) : nullptr) icon->setSprite(sprite);
    }
}

}  // namespace bw
