// A full-screen pass over its camera's picture: while `isOn`, the camera
// draws into a picture of the screen's size with a 16-bit depth buffer, which
// is then drawn to the screen through `material` (a post material asset,
// PostPass.h). While off the camera draws straight to the screen, which shows
// the same picture at no cost.
#pragma once
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/render/ImageEffect.h"

namespace bw {

class ScreenEffect : public ImageEffect {
public:
    static void describe(Fields<ScreenEffect>& f);

    std::string material = "Materials/Post/ScreenEffect";
    bool isOn = false;

    bool wantsImage() const override { return isOn && ImageEffect::wantsImage(); }
    int depthBits() const override { return 16; }
    void renderImage(PostPass& pass, const RenderTexture& source, RenderTexture& destination) override;

private:
    PostMaterial look_;
    std::string loaded_;  // the material path `look_` was read from
    bool readable_ = false;
};

}  // namespace bw
