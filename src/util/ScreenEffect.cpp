#include "util/ScreenEffect.h"

namespace bw {

void ScreenEffect::describe(Fields<ScreenEffect>& f) {
    f.add("material", &ScreenEffect::material).add("isOn", &ScreenEffect::isOn);
}

void ScreenEffect::renderImage(PostPass& pass, const RenderTexture& source, RenderTexture& destination) {
    // Read again only when the path changes: a missing material is logged once, not every frame.
    if (loaded_ != material) {
        loaded_ = material;
        readable_ = PostMaterial::load(material, look_);
    }
    pass.blit(source, destination, readable_ ? &look_ : nullptr, 0);
}

}  // namespace bw
