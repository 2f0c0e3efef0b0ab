#include "platform/render/MusicGlow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace bw {
namespace {

void gather(GameObject& o, bool deep, std::vector<Ref<MeshRenderer>>& out) {
    if (auto* r = o.getComponent<MeshRenderer>()) out.emplace_back(r);
    if (!deep) return;
    for (int i = 0; i < o.childCount(); ++i) gather(*o.child(i), true, out);
}

}  // namespace

void MusicGlow::describe(Fields<MusicGlow>& f) {
    f.add("base", &MusicGlow::base).add("gain", &MusicGlow::gain).add("scalePulse", &MusicGlow::scalePulse);
    f.add("release", &MusicGlow::release).add("children", &MusicGlow::children);
}

float MusicGlow::loudness(const float* bins) {
    // The lowest eighth of the spectrum carries the kick and the bass. Below the
    // floor is the song's quiet bed; a kick of the shipped mixes reaches about 0.045.
    constexpr float kFloor = 0.012f, kFull = 0.045f;
    float sum = 0;
    for (int i = 0; i < kBins / 8; ++i) sum += bins[i];
    return std::clamp((sum / (kBins / 8) - kFloor) / (kFull - kFloor), 0.0f, 1.0f);
}

float MusicGlow::follow(float glow, float level, float releasePerSecond, float dt) {
    if (level >= glow) return level;
    return std::max(level, glow - std::max(0.0f, releasePerSecond) * std::max(0.0f, dt));
}

float MusicGlow::musicLevel() {
    // Every glow shares one reading of the spectrum, taken every third frame
    // (a reading costs more than all the glows together; 50 ms is quick enough for a kick).
    static const Engine* engine = nullptr;
    static int64_t frame = -1;
    static float level = 0;
    const Engine* now = Engine::currentOrNull();
    int64_t f = Time::frameCount();
    if (now != engine || f < frame || f >= frame + 3) {
        engine = now;
        frame = f;
        level = 0;
        float bins[kBins];
        if (AudioDevice* dev = AudioDevice::current();
            dev && dev->getOutputSpectrum(bins, kBins, FFTWindow::BlackmanHarris))
            level = loudness(bins);
    }
    return level;
}

void MusicGlow::start() {
    scale_ = transform().localScale();
    renderers_.clear();
    gather(*gameObject(), children, renderers_);
    for (const Ref<MeshRenderer>& r : renderers_)
        if (MeshRenderer* m = r.get()) m->emissionDriven = true;
    apply();
}

void MusicGlow::update(float dt) {
    glow_ = follow(glow_, musicLevel(), release, dt);
    apply();
}

void MusicGlow::apply() {
    float e = std::clamp(base + gain * glow_, 0.0f, 1.0f);
    // A change too small to see is not written: most frames of a held note change nothing.
    if (applied_ >= 0 && std::abs(e - applied_) < 0.004f) return;
    applied_ = e;
    for (const Ref<MeshRenderer>& r : renderers_)
        if (MeshRenderer* m = r.get()) m->emission = e;
    if (scalePulse != 0) transform().setLocalScale(scale_ * (1 + scalePulse * glow_));
}

}  // namespace bw
