#include "platform/render/MusicGlow.h"

#include <algorithm>
#include <cstdint>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace bw {
namespace {

void setEmission(GameObject& o, float e, bool deep) {
    if (auto* r = o.getComponent<MeshRenderer>()) r->emission = e;
    if (!deep) return;
    for (int i = 0; i < o.childCount(); ++i) setEmission(*o.child(i), e, true);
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
    // Every glow of a frame shares one reading of the spectrum.
    static const Engine* engine = nullptr;
    static int64_t frame = -1;
    static float level = 0;
    const Engine* now = Engine::currentOrNull();
    if (now != engine || Time::frameCount() != frame) {
        engine = now;
        frame = Time::frameCount();
        level = 0;
        float bins[kBins];
        if (AudioDevice* dev = AudioDevice::current(); dev && dev->getOutputSpectrum(bins, kBins, FFTWindow::BlackmanHarris))
            level = loudness(bins);
    }
    return level;
}

void MusicGlow::start() {
    scale_ = transform().localScale();
    apply();
}

void MusicGlow::update(float dt) {
    glow_ = follow(glow_, musicLevel(), release, dt);
    apply();
}

void MusicGlow::apply() {
    setEmission(*gameObject(), std::clamp(base + gain * glow_, 0.0f, 1.0f), children);
    if (scalePulse != 0) transform().setLocalScale(scale_ * (1 + scalePulse * glow_));
}

}  // namespace bw
