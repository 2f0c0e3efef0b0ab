#include "audio/beats/TempoEstimate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace bw::beats {

namespace {

// The envelope blurred over a few frames: a beat period that is not a whole number of
// frames then still peaks at its nearest lag instead of splitting between two.
std::vector<float> smoothed(const std::vector<float>& x) {
    constexpr float kKernel[] = {1, 2, 3, 2, 1};
    constexpr int kHalf = 2;
    std::vector<float> out(x.size(), 0.0f);
    for (size_t i = 0; i < x.size(); ++i) {
        float s = 0.0f, w = 0.0f;
        for (int k = -kHalf; k <= kHalf; ++k) {
            long j = static_cast<long>(i) + k;
            if (j < 0 || j >= static_cast<long>(x.size())) continue;
            s += kKernel[k + kHalf] * x[static_cast<size_t>(j)];
            w += kKernel[k + kHalf];
        }
        out[i] = s / w;
    }
    return out;
}

// Normalised autocorrelation of the mean-removed envelope for lags 0..maxLag.
std::vector<double> autocorrelation(const std::vector<float>& x, size_t maxLag) {
    double mean = 0.0;
    for (float v : x) mean += v;
    mean /= static_cast<double>(x.size());
    std::vector<double> d(x.size());
    for (size_t i = 0; i < x.size(); ++i) d[i] = x[i] - mean;
    std::vector<double> ac(maxLag + 1, 0.0);
    for (size_t lag = 0; lag <= maxLag && lag < d.size(); ++lag) {
        double s = 0.0;
        for (size_t i = lag; i < d.size(); ++i) s += d[i] * d[i - lag];
        // Unbiased: a long lag overlaps fewer frames, which is no reason to score it lower.
        ac[lag] = s / static_cast<double>(d.size() - lag);
    }
    double zero = ac[0];
    for (double& v : ac) v = zero > 0.0 ? v / zero : 0.0;
    return ac;
}

// A beat period also repeats at two and four beats: scoring them together picks the
// period whose multiples line up, not a stray peak.
// Answers the weighted mean, 1 for a signal that repeats exactly.
double combScore(const std::vector<double>& ac, size_t lag) {
    double s = ac[lag], w = 1.0;
    if (2 * lag < ac.size()) s += 0.5 * ac[2 * lag], w += 0.5;
    if (4 * lag < ac.size()) s += 0.25 * ac[4 * lag], w += 0.25;
    return s / w;
}

// Peak position refined between frames by a parabola through the three values.
double refine(const std::vector<double>& ac, size_t lag) {
    if (lag == 0 || lag + 1 >= ac.size()) return static_cast<double>(lag);
    double a = ac[lag - 1], b = ac[lag], c = ac[lag + 1];
    double den = a - 2 * b + c;
    if (den >= 0.0) return static_cast<double>(lag);
    return lag + std::clamp(0.5 * (a - c) / den, -0.5, 0.5);
}

// The highest of the lags next to `centre` and `centre` itself.
size_t peakAround(const std::vector<double>& ac, double centre) {
    auto c = std::min(static_cast<size_t>(std::max(0l, std::lround(centre))), ac.size() - 1);
    size_t m = c;
    for (size_t l = c > 0 ? c - 1 : 0; l <= c + 1 && l < ac.size(); ++l)
        if (ac[l] > ac[m]) m = l;
    return m;
}

}  // namespace

TempoEstimate TempoEstimate::estimate(const OnsetEnvelope& env) {
    TempoEstimate t;
    double fs = env.frameSeconds();
    size_t minLag = fs > 0 ? static_cast<size_t>(std::floor(60.0 / kMaxBpm / fs)) : 0;
    size_t maxLag = fs > 0 ? static_cast<size_t>(std::ceil(60.0 / kMinBpm / fs)) : 0;
    if (minLag < 2 || env.flux.size() < 8 * maxLag) {
        char why[64];
        std::snprintf(why, sizeof why, "too short (under %.0f s)", std::ceil(8 * 60.0 / kMinBpm));
        t.reason = fs > 0 ? why : "no samples";
        return t;
    }
    double total = 0.0;
    for (float v : env.flux) total += v;
    if (total <= 1e-6 * static_cast<double>(env.flux.size())) {
        t.reason = "silence";
        return t;
    }
    std::vector<double> ac = autocorrelation(smoothed(env.flux), 4 * maxLag + 1);
    size_t best = minLag;
    for (size_t lag = minLag; lag <= maxLag; ++lag)
        if (combScore(ac, lag) > combScore(ac, best)) best = lag;
    // Refine on the peak at the lag itself (the comb may sit a frame off it).
    size_t peak = peakAround(ac, static_cast<double>(best));
    double period = refine(ac, peak);
    // Confidence from the comb: noise rarely lines up at a lag and its multiples at once.
    double confidence = combScore(ac, best);
    double peakValue = ac[peak];
    // Octave choice: toward 90-170 BPM when the envelope repeats at that octave as well
    // and it lies nearer the range (88 stays 88 rather than becoming 176).
    auto offRange = [&](double lag) {
        double bpm = 60.0 / (lag * fs);
        return std::max({0.0, kPreferredMinBpm - bpm, bpm - kPreferredMaxBpm});
    };
    for (double factor : {0.5, 2.0}) {
        double other = period * factor;
        if (other < minLag - 0.5 || other > maxLag + 0.5 || offRange(other) >= offRange(period)) continue;
        size_t o = peakAround(ac, other);
        if (ac[o] >= 0.5 * peakValue) {
            period = refine(ac, o);
            break;
        }
    }
    t.confidence = std::clamp(confidence, 0.0, 1.0);
    if (t.confidence < kMinConfidence) {
        char why[64];
        std::snprintf(why, sizeof why, "no regular beat (confidence %.2f)", t.confidence);
        t.reason = why;
        return t;
    }
    t.found = true;
    t.periodFrames = period;
    t.bpm = 60.0 / (period * fs);
    return t;
}

}  // namespace bw::beats
