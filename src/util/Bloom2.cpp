/*
 * Adds a glow to a camera's picture by shrinking it through a chain of temporary pictures and
 * adding them back up. start() reads the graphics setting and repeats that every second;
 * wantsImage() uses the result to turn the effect off. renderImage() takes its picture sizes from
 * chainSizes() and returns each borrowed picture to the pass.
 */
#include "util/Bloom2.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "profile/GameData.h"

namespace bw {

void Bloom2::describe(Fields<Bloom2>& f) {
    f.add("BloomShader", &Bloom2::BloomShader).add("Iterations", &Bloom2::Iterations);
    f.add("Threshold", &Bloom2::Threshold).add("SoftThreshold", &Bloom2::SoftThreshold);
    f.add("Intensity", &Bloom2::Intensity);
}

void Bloom2::start() {
    if (!ImageEffect::supported()) {
        Log::warn(kUnsupported);
        setEnabled(false);
        return;
    }
    // Read at once, so a low setting counts during the first second too.
    onInvokeSecond();
    // The setting can change under a camera that lives on; a second is soon enough to follow it.
    invokeRepeating([this] { onInvokeSecond(); }, 1.0f, 1.0f);
}

void Bloom2::onInvokeSecond() { lowGraphics_ = GameData::getSetData<int>(SetData::graphic) == 1; }

bool Bloom2::wantsImage() const { return ImageEffect::wantsImage() && !lowGraphics_; }

// The first size is added unconditionally, so there is always one. With 4 iterations, 1280x720
// gives 640x360, 320x180, 160x90 and 80x45; 16x10 stops after 8x5 and 4x2.
std::vector<std::pair<int, int>> Bloom2::chainSizes(int width, int height, int iterations) {
    std::vector<std::pair<int, int>> sizes;
    int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    sizes.emplace_back(w, h);
    int wanted = std::min(iterations, kMaxTextures);
    while (static_cast<int>(sizes.size()) < wanted && h >= 4) {
        w = std::max(w / 2, 1);
        h /= 2;
        sizes.emplace_back(w, h);
    }
    return sizes;
}

// The small constant keeps the last component above zero when k is 0.
Color Bloom2::filterOf(float threshold, float softThreshold) {
    float k = threshold - softThreshold;
    return {threshold, threshold - k, 2 * k, 4 * k + 0.00001f};
}

void Bloom2::renderImage(PostPass& pass, const RenderTexture& source, RenderTexture& destination) {
    if (!material_) material_ = std::make_unique<PostMaterial>(BloomShader.empty() ? "Bloom" : BloomShader);
    PostMaterial& m = *material_;
    m.setVector("_Filter", filterOf(Threshold, SoftThreshold));
    m.setFloat("_Intensity", Intensity);

    std::vector<RenderTexture*> textures;
    for (auto [w, h] : chainSizes(source.width, source.height, Iterations)) {
        RenderTexture* t = pass.getTemporary(w, h);
        // The pictures obtained so far still make a shorter chain.
        if (!t) break;
        pass.blit(textures.empty() ? source : *textures.back(), *t, &m, textures.empty() ? 0 : 1);
        textures.push_back(t);
    }
    if (textures.empty()) {
        // No picture to work in: the frame is shown as the camera drew it.
        pass.blit(source, destination, nullptr, 0);
        return;
    }
    for (size_t i = textures.size() - 1; i > 0; --i) {
        pass.blit(*textures[i], *textures[i - 1], &m, 2);
        pass.releaseTemporary(textures[i]);
    }
    if (&source == &destination) {
        // The destination already shows the source: the glow is added over it.
        pass.blit(*textures[0], destination, &m, 4);
    } else {
        m.setTexture("_SourceTex", &source);
        pass.blit(*textures[0], destination, &m, 3);
        // The material outlives this call, so it must not keep a pointer to the caller's picture.
        m.setTexture("_SourceTex", nullptr);
    }
    pass.releaseTemporary(textures[0]);
}

}  // namespace bw
