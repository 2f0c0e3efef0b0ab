/*
 * Shows the playing song's spectrum on the car. start() finds the bars and the glow under the car
 * body, and update() calls show() on every third frame to take one reading and apply it. Each
 * bar's current height is read back from its own transform, so that scale is the state the
 * smoothing builds on. Without a body, the bar list and glow stay empty and nothing is drawn.
 */
#include "gameplay/MusicVisualization.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace bw {
namespace {

constexpr float kFlattest = 0.001f;

}  // namespace

float MusicVisualization::barHeight(float y, float sample, int index, float dt, float upLerp) {
    // A sample that is not a number (a broken decoder) reads as silence.
    if (!std::isfinite(y)) y = 0;
    // Only NaN needs replacing, because the clamp below brings an infinite sample to 50 or 0.
    if (std::isnan(sample)) sample = 0;
    float i = static_cast<float>(index);
    float v = std::clamp(sample * (0.5f * i * i + 50.0f), 0.0f, 50.0f);
    float t = std::isfinite(dt) ? std::clamp(dt * upLerp, 0.0f, 1.0f) : 0.0f;
    // For y 0.5, sample 0.02, index 4, dt 1/60 and upLerp 12, the weight is 58, v is 1.16 and t is
    // 0.2, so the result is 0.632 / 3, about 0.21.
    return std::clamp((y + (v - y) * t) / 3.0f, 0.0f, 1.0f);
}

float MusicVisualization::lightAlpha(const std::vector<float>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples)
        if (std::isfinite(s)) sum += s;
    // Samples that are not finite add nothing to the sum but still count in the divisor. An
    // average of 0.004 gives an alpha of 0.4.
    return std::clamp(static_cast<float>(sum / static_cast<double>(samples.size()) * 100.0), 0.0f, 1.0f);
}

void MusicVisualization::start() {
    GameObject* body = gameObject()->find("carParent/BC_Car");
    if (!body) return;
    if (GameObject* shadow = body->find("carShadow"))
        carLight = Ref<MeshRenderer>(shadow->getComponent<MeshRenderer>());
    pinpu1_ui_list.clear();
    if (GameObject* bars = body->find("carMusic"))
        for (int i = 0; i < bars->childCount(); ++i) pinpu1_ui_list.emplace_back(bars->child(i));
}

void MusicVisualization::update(float dt) {
    if (++tempPinPu % 3 != 0) return;
    try {
        show(dt);
    } catch (const std::exception& e) {
        Log::error(std::string("MusicVisualization.update: ") + e.what());
    }
}

void MusicVisualization::show(float dt) {
    AudioScript* audio = AudioScript::s_audioScript();
    AudioSource* music = audio ? audio->musicPlayer() : nullptr;
    if (!music || !music->isPlaying()) return;
    if (!music->getSpectrumData(pinpu_samples.data(), kSamples, FFTWindow::BlackmanHarris)) return;
    // Bar i shows bin i, so bars past the 128th would stay untouched and surplus bins go unused.
    int n = std::min(static_cast<int>(pinpu1_ui_list.size()), kSamples);
    for (int i = 0; i < n; ++i) {
        GameObject* bar = pinpu1_ui_list[static_cast<size_t>(i)].get();
        if (!bar) continue;
        float y = bar->transform().localScale().y;
        float h = barHeight(y, pinpu_samples[static_cast<size_t>(i)], i, dt, pinpuUpLerp);
        // A bar is never pressed quite flat: a mesh of no height has no normal to light it by.
        bar->transform().setLocalScale({1, std::max(h, kFlattest), 1});
    }
    if (MeshRenderer* light = carLight.get()) light->color.a = lightAlpha(pinpu_samples);
}

}  // namespace bw
