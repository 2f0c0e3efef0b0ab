/*
 * Turns a sprite name from a template or a caller into a sprite, and answers how it is drawn and
 * how large it is. describe fills the fields from the template, and awake then resolves spriteName
 * unless a sprite was set before. setSpriteName drops the old sprite first, so a failed lookup
 * leaves a name without a picture, whereas setPicture changes nothing until its load has
 * succeeded.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Rect.h"

namespace bw {
namespace {

// The match is exact and case-sensitive; an unknown word returns false and leaves out as it was.
bool parseFillMethod(const std::string& s, Image::FillMethod& out) {
    if (s == "none")
        out = Image::FillMethod::None;
    else if (s == "horizontal")
        out = Image::FillMethod::Horizontal;
    else if (s == "vertical")
        out = Image::FillMethod::Vertical;
    else if (s == "radial")
        out = Image::FillMethod::Radial;
    else
        return false;
    return true;
}

bool parseImageType(const std::string& s, Image::ImageType& out) {
    if (s == "auto")
        out = Image::ImageType::Auto;
    else if (s == "simple")
        out = Image::ImageType::Simple;
    else if (s == "sliced")
        out = Image::ImageType::Sliced;
    else
        return false;
    return true;
}

}  // namespace

void Image::describe(Fields<Image>& f) {
    f.custom("color", [](Image& im, const Json& j, BindContext&) {
        Color c;
        if (!fromJson(j, c)) return false;
        // setColor is virtual, so a subclass that overrides it sees the template's colour too.
        im.setColor(c);
        return true;
    });
    f.add("sprite", &Image::spriteName);
    f.add("fillAmount", &Image::fillAmount);
    f.custom("fillMethod", [](Image& im, const Json& j, BindContext&) {
        return j.is_string() && parseFillMethod(j.get<std::string>(), im.fillMethod);
    });
    f.custom("imageType", [](Image& im, const Json& j, BindContext&) {
        return j.is_string() && parseImageType(j.get<std::string>(), im.imageType);
    });
    f.custom("raycastTarget", [](Image& im, const Json& j, BindContext&) { return fromJson(j, im.raycastTarget); });
}

void Image::awake() {
    if (!spriteName.empty() && !sprite_) setSpriteName(spriteName);
}

void Image::setSpriteName(const std::string& atlasAndSprite) {
    spriteName = atlasAndSprite;
    sprite_.reset();
    if (atlasAndSprite.empty()) return;
    // Tested before the split below, since a picture path has a slash too and would be taken for
    // an atlas name.
    if (atlasAndSprite.rfind("Images/", 0) == 0) {
        sprite_ = Atlas::loadPicture(atlasAndSprite);  // the loader says why when it fails
        return;
    }
    // The last slash splits: "a/b/c" is sprite "c" of atlas "a/b". An empty half is refused.
    size_t slash = atlasAndSprite.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == atlasAndSprite.size()) {
        Log::error("Image.setSpriteName: '" + atlasAndSprite + "' is not atlasName/spriteName");
        return;
    }
    auto atlas = Atlas::load(atlasAndSprite.substr(0, slash));
    if (!atlas) return;  // the atlas loader has said why
    sprite_ = atlas->getSprite(atlasAndSprite.substr(slash + 1));
    if (!sprite_)
        Log::error("Image.setSpriteName: atlas " + atlas->name() + " has no sprite '" +
                   atlasAndSprite.substr(slash + 1) + "'");
}

bool Image::drawsSliced() const {
    // A fill cuts the picture by its own rule; slicing applies to whole images only.
    if (!sprite_ || !sprite_->hasBorder() || fillMethod != FillMethod::None) return false;
    // Auto and Sliced answer alike here; Sliced cannot force slicing on a sprite without a border.
    return imageType != ImageType::Simple;
}

void Image::setNativeSize() {
    if (!sprite_ || !gameObject()) return;
    Rect* r = gameObject()->getComponent<Rect>();
    if (!r) r = gameObject()->addComponent<Rect>();
    // stretch must go off with this, or effectiveSize would add the parent's size to the sprite's.
    r->size = {static_cast<float>(sprite_->w), static_cast<float>(sprite_->h)};
    r->stretch = false;
}

bool Image::setPicture(const std::string& resPath) {
    std::shared_ptr<const Sprite> picture = Atlas::loadPicture(resPath);
    if (!picture) {
        Log::error("Image.setPicture: no picture '" + resPath + "'");
        return false;
    }
    spriteName = resPath;
    sprite_ = std::move(picture);
    return true;
}

}  // namespace bw
