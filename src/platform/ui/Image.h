// A coloured or sprite-textured rectangle, optionally filled partway.
#pragma once
#include <memory>
#include <string>

#include "platform/assets/Atlas.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/Graphic.h"

namespace bw {

class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial };
    // Auto slices a sprite that has a border (and no fill); Simple always stretches the whole picture.
    enum class ImageType { Auto, Simple, Sliced };
    static void describe(Fields<Image>& f);

    void awake() override;
    // Sprite by "atlasName/spriteName" (resource "Atlas/atlasName"), or a picture of its
    // own by its resource path "Images/..."; "" clears it.
    void setSpriteName(const std::string& atlasAndSprite);
    void setSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
    // Shows the picture at `resPath` ("Images/..."); false (logged, the image unchanged)
    // when there is no such picture.
    bool setPicture(const std::string& resPath);
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    // Sets the node's Rect size to the sprite's native size.
    void setNativeSize();

    float fillAmount = 1.0f;  // 0..1
    FillMethod fillMethod = FillMethod::None;
    ImageType imageType = ImageType::Auto;  // template field "imageType": "auto", "simple", "sliced"
    // Whether the sprite is drawn as nine slices: corners at their own size, edges and middle stretched.
    bool drawsSliced() const;
    std::string spriteName;  // as read from the template

private:
    std::shared_ptr<const Sprite> sprite_;
};

}  // namespace bw
