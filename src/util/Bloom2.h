// The glow of bright things: after its camera has drawn, the parts of the
// picture brighter than a soft threshold are blurred out over a chain of
// ever smaller pictures and added back over the picture, so lights bleed
// into their surroundings. Off where the platform lends no pictures (it says
// so once and switches itself off) and while the graphics setting is low.
//
// The passes (the "Bloom" post shader, PostPass.h): the source at half width
// and height through the prefilter into the first picture; while fewer than
// `Iterations` pictures exist and the last is at least 4 high, one of half its
// size made from it by the down-sample; from the second-smallest back to the
// first, each smaller one added into the next larger by the up-sample; the
// first combined with the source into the destination.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/render/ImageEffect.h"

namespace bw {

class Bloom2 : public ImageEffect {
public:
    static void describe(Fields<Bloom2>& f);
    static constexpr int kMaxTextures = 10;
    static constexpr const char* kUnsupported = "This platform does not support image effects or render textures.";

    std::string BloomShader = "Bloom";
    int Iterations = 4;
    float Threshold = 1;
    float SoftThreshold = 0.5f;
    float Intensity = 1;

    void start() override;
    bool wantsImage() const override;
    // The glow is light added over the picture, so it can be drawn over the screen as it is.
    bool addsOver() const override { return true; }
    void renderImage(PostPass& pass, const RenderTexture& source, RenderTexture& destination) override;

    // The sizes of the pictures a source of that size goes through, first (half size) to smallest.
    static std::vector<std::pair<int, int>> chainSizes(int width, int height, int iterations);
    // "_Filter" for a threshold and its softness: (t, t - k, 2k, 4k + 0.00001), k = t - soft.
    static Color filterOf(float threshold, float softThreshold);

private:
    void onInvokeSecond();

    std::unique_ptr<PostMaterial> material_;  // made on first use
    bool lowGraphics_ = false;
};

}  // namespace bw
