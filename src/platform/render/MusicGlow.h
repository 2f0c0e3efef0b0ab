// Makes a mesh throb with the music: its emission (and, when asked, its size)
// follows the loudness of the low end of what the game is playing, rising at
// once on a kick and dying away after it, so level pieces light up on the
// beat. The music's spectrum is read every third frame, once for every glow.
//
// Template: {"type": "MusicGlow", "base": 0.3, "gain": 0.7, "scalePulse": 0,
//   "release": 6, "children": false}
// `base` is the emission in silence, base + gain at full loudness; `scalePulse`
// grows the node by up to that share; `release` is how fast a peak dies (per
// second); with `children` every mesh under the node glows, else its own mesh.
#pragma once
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class MeshRenderer;

class MusicGlow : public Component {
public:
    static void describe(Fields<MusicGlow>& f);
    static constexpr int kBins = 64;

    float base = 0.3f;
    float gain = 0.7f;
    float scalePulse = 0;
    float release = 6;
    bool children = false;

    void start() override;
    void update(float dt) override;

    // Loudness 0..1 of the low end of a spectrum of kBins magnitudes.
    static float loudness(const float* bins);
    // The glow after one frame: up to a louder level at once, down by `release` per second.
    static float follow(float glow, float level, float release, float dt);
    // The present glow, 0..1, before base and gain.
    float glow() const { return glow_; }

private:
    // The music's loudness this frame (0 without sound).
    static float musicLevel();
    void apply();

    float glow_ = 0;
    float applied_ = -1;  // the emission last written; small changes are not written again
    Vec3 scale_{1, 1, 1};
    std::vector<Ref<MeshRenderer>> renderers_;  // gathered when it starts
};

}  // namespace bw
