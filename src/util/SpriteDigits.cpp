/*
 * Draws one digit per node and reads back what was drawn, so shown depends on the state show
 * leaves behind.
 */
#include "util/SpriteDigits.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bw {

void SpriteDigits::show(GameObject* node, const std::shared_ptr<Atlas>& atlas, const std::string& prefix, int digit) {
    if (!node) return;
    std::string d = std::to_string(digit);
    std::shared_ptr<const Sprite> sprite = atlas ? atlas->getSprite(prefix + d) : nullptr;
    if (Image* img = node->getComponent<Image>()) {
        // A missing sprite is stored as null on purpose: it removes the previous digit's picture,
        // and shown then falls through to "num", giving "fh_t_" + "3" just as the sprite's name
        // would.
        img->setSprite(sprite);
        img->setAlpha(sprite ? 1.0f : 0.0f);
    }
    if (GameObject* num = node->find("num")) {
        num->setActive(!sprite);
        if (Text* t = num->getComponent<Text>()) t->setText(d);
    }
}

std::string SpriteDigits::shown(const GameObject* node, const std::string& prefix) {
    if (!node) return "";
    if (const Image* img = node->getComponent<Image>())
        if (img->sprite()) return img->sprite()->name;
    if (const GameObject* num = node->find("num"))
        if (const Text* t = num->getComponent<Text>()) return prefix + t->text();
    return "";
}

}  // namespace bw
