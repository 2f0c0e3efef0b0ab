#include "audio/beats/OnsetEnvelope.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/audio/Spectrum.h"

namespace bw::beats {

namespace {
constexpr int kBins = OnsetEnvelope::kFrame / 2;
// Log compression: quiet partials still count, loud ones do not drown the rest.
constexpr float kCompression = 100.0f;

// Bins weighted by one over the square root of their octave's width: a hi-hat spreads
// over a hundred bins and a kick over two, so a plain sum hears mostly the hats (and
// follows off-beat hats), while weighing every octave the same lets each bass note
// count as much as a kick and pulls the tempo off.
std::vector<float> octaveWeights() {
    std::vector<float> w(kBins, 0.0f);  // the constant bin carries no onset
    for (int k = 1; k < kBins; ++k)
        w[k] = 1.0f / std::sqrt(static_cast<float>(std::bit_floor(static_cast<unsigned>(k))));
    return w;
}

// First bin of each band, and the end of the last.
constexpr int kBandEdges[OnsetEnvelope::kBands + 1] = {1,  2,  3,  4,  5,  6,  8,  10,  12,  15,  19,
                                                       24, 30, 38, 48, 60, 76, 96, 120, 152, 192, 256};
static_assert(kBandEdges[OnsetEnvelope::kBands] == kBins);

void bandLevels(const std::vector<float>& magnitude, float* out) {
    for (int b = 0; b < OnsetEnvelope::kBands; ++b) {
        double sq = 0.0;
        for (int k = kBandEdges[b]; k < kBandEdges[b + 1]; ++k) sq += static_cast<double>(magnitude[k]) * magnitude[k];
        out[b] = static_cast<float>(10.0 * std::log10(sq / (kBandEdges[b + 1] - kBandEdges[b]) + 1e-12));
    }
}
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
    env.bands.assign(frames * kBands, 0.0f);
    static const std::vector<float> weight = octaveWeights();
    std::vector<float> prev(kBins, 0.0f), cur(kBins);
    for (size_t sub = 0; sub < 2 * frames; ++sub) {
        size_t at = sub * static_cast<size_t>(half);
        if (at + kFrame > n) break;
        const float* s = mono + at;
        Spectrum::compute(s, kBins, FFTWindow::Hanning, cur.data());
        double rise = 0.0;
        for (int k = 0; k < kBins; ++k) {
            float c = std::log1p(kCompression * cur[k]);
            if (sub > 0) rise += weight[k] * std::max(0.0f, c - prev[k]);
            prev[k] = c;
        }
        float& f = env.flux[sub / 2];
        f = std::max(f, static_cast<float>(rise));
        if (sub % 2 == 0) {
            double sq = 0.0;
            for (int j = 0; j < kFrame; ++j) sq += static_cast<double>(s[j]) * s[j];
            env.power[sub / 2] = static_cast<float>(sq / kFrame);
            bandLevels(cur, &env.bands[sub / 2 * kBands]);
        }
    }
    return env;
}

}  // namespace bw::beats
