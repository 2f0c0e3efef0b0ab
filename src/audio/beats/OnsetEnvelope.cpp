#include "audio/beats/OnsetEnvelope.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Spectrum.h"

namespace bw::beats {

namespace {
constexpr int kBins = OnsetEnvelope::kFrame / 2;
// Log compression: quiet partials still count, loud ones do not drown the rest.
constexpr float kCompression = 100.0f;
}  // namespace

double OnsetEnvelope::timeOf(double frame) const { return rate > 0 ? (frame * hop + kFrame / 2.0) / rate : 0.0; }

size_t OnsetEnvelope::frameAt(double seconds) const {
    if (flux.empty() || hop <= 0) return 0;
    double f = std::round((seconds * rate - kFrame / 2.0) / hop);
    return static_cast<size_t>(std::clamp(f, 0.0, static_cast<double>(flux.size() - 1)));
}

OnsetEnvelope OnsetEnvelope::compute(const float* mono, size_t n, int rate) {
    OnsetEnvelope env;
    env.rate = rate;
    // The same frame period at every rate, so tempo lags mean the same thing.
    env.hop = std::max(1, static_cast<int>(std::lround(rate * 512.0 / 44100.0)));
    if (rate <= 0 || !mono || n < static_cast<size_t>(kFrame)) return env;
    // Transforms every half hop, windows overlapping: a click near one window's edge
    // is near the next one's centre, so every hit reports at full strength.
    int half = std::max(1, env.hop / 2);
    size_t frames = (n - kFrame) / env.hop + 1;
    env.flux.assign(frames, 0.0f);
    env.power.assign(frames, 0.0f);
    std::vector<float> prev(kBins, 0.0f), cur(kBins);
    for (size_t sub = 0; sub < 2 * frames; ++sub) {
        size_t at = sub * static_cast<size_t>(half);
        if (at + kFrame > n) break;
        const float* s = mono + at;
        Spectrum::compute(s, kBins, FFTWindow::Hanning, cur.data());
        double rise = 0.0;
        for (int k = 0; k < kBins; ++k) {
            float c = std::log1p(kCompression * cur[k]);
            if (sub > 0) rise += std::max(0.0f, c - prev[k]);
            prev[k] = c;
        }
        float& f = env.flux[sub / 2];
        f = std::max(f, static_cast<float>(rise));
        if (sub % 2 == 0) {
            double sq = 0.0;
            for (int j = 0; j < kFrame; ++j) sq += static_cast<double>(s[j]) * s[j];
            env.power[sub / 2] = static_cast<float>(sq / kFrame);
        }
    }
    return env;
}

}  // namespace bw::beats
