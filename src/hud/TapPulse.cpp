/*
 * Turns one looping tween's clock into ring pulses, computing scale and alpha afresh from the time
 * on each update.
 */
#include "hud/TapPulse.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace bw {

void TapPulse::start(GameObject* ring, int taps) {
    if (!ring) return;
    taps = std::max(taps, 1);
    Image* img = ring->getComponent<Image>();
    float cycle = taps * kTapSeconds + kRestSeconds;
    Tween::value(0.0f, cycle, cycle,
                 [ring, img, taps](float t) {
                     // With two taps the cycle lasts 1.3 s; at t = 0.5, tap is 1, k 0.25, grown
                     // 0.4375, scale 0.85 and alpha 0.5625. From 0.8 s k stays 1, so the ring
                     // rests fully faded.
                     int tap = static_cast<int>(t / kTapSeconds);
                     float k = tap < taps ? t / kTapSeconds - static_cast<float>(tap) : 1.0f;
                     float grown = 1.0f - (1.0f - k) * (1.0f - k);
                     float s = 0.5f + 0.8f * grown;
                     ring->transform().setLocalScale({s, s, 1});
                     if (img) img->setAlpha(1.0f - grown);
                 })
        .setEase(Ease::Linear)
        .setUnscaledTime()  // a hint keeps pulsing while a lesson holds the run still
        .setLoops(-1, LoopType::Restart)
        .linkTo(ring);
}

}  // namespace bw
