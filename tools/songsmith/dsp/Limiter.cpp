/*
 * Computes one gain curve for both channels, so limiting doesn't shift the stereo image, then
 * applies it in place. The backward pass must run before the forward one, which may only lower the
 * curve further.
 */
#include "dsp/Limiter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace songsmith {

void Limiter::process(StereoBuffer& b) const {
    size_t n = b.frames();
    if (n == 0) return;
    std::vector<float> gain(n);
    for (size_t i = 0; i < n; ++i) {
        float p = std::max(std::abs(b.left[i]), std::abs(b.right[i]));
        gain[i] = p > ceiling ? static_cast<float>(ceiling / p) : 1.0f;
    }
    // Backwards: fall linearly into each reduction over the attack time.
    float step = static_cast<float>(1.0 / std::max(1.0, attack * kSampleRate));
    // With the default attack the step is about 0.0113, so a peak of 1.6, needing gain 0.5, allows
    // at most 0.511 one frame earlier.
    for (size_t i = n - 1; i-- > 0;) gain[i] = std::min(gain[i], gain[i + 1] + step);
    // Forwards: recover exponentially, never above what the peaks allow.
    float coef = static_cast<float>(1.0 - std::exp(-1.0 / std::max(1.0, release * kSampleRate)));
    float g = gain[0];
    for (size_t i = 0; i < n; ++i) {
        g = std::min(gain[i], g + (1.0f - g) * coef);
        gain[i] = g;
    }
    float c = static_cast<float>(ceiling);
    for (size_t i = 0; i < n; ++i) {
        b.left[i] = std::clamp(b.left[i] * gain[i], -c, c);
        b.right[i] = std::clamp(b.right[i] * gain[i], -c, c);
    }
}

}  // namespace songsmith
