#include "audio/beats/BeatTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bw::beats {

namespace {

// The envelope scaled to unit spread, so the gap penalty means the same for every signal.
std::vector<double> normalised(const std::vector<float>& flux) {
    double mean = 0.0, sq = 0.0;
    for (float v : flux) mean += v;
    mean /= static_cast<double>(flux.size());
    for (float v : flux) sq += (v - mean) * (v - mean);
    double sd = std::sqrt(sq / static_cast<double>(flux.size()));
    std::vector<double> out(flux.size());
    for (size_t i = 0; i < flux.size(); ++i) out[i] = sd > 0 ? flux[i] / sd : 0.0;
    return out;
}

}  // namespace

std::vector<size_t> BeatTracker::track(const OnsetEnvelope& env, double periodFrames) {
    std::vector<size_t> beats;
    size_t n = env.flux.size();
    if (periodFrames <= 1.0 || n == 0) return beats;
    std::vector<double> strength = normalised(env.flux);
    std::vector<double> score(n);
    std::vector<long> from(n, -1);
    auto lo = static_cast<long>(std::round(periodFrames / 2));
    auto hi = static_cast<long>(std::round(periodFrames * 2));
    for (size_t t = 0; t < n; ++t) {
        double best = 0.0;  // starting a new chain here costs nothing
        long arg = -1;
        for (long gap = lo; gap <= hi && gap <= static_cast<long>(t); ++gap) {
            double r = std::log(gap / periodFrames);
            double s = score[t - gap] - kTightness * r * r;
            if (s > best) best = s, arg = static_cast<long>(t) - gap;
        }
        score[t] = strength[t] + best;
        from[t] = arg;
    }
    // The chain ends on the best score within the last period (the song may fade out).
    size_t tail = n > static_cast<size_t>(hi) ? n - hi : 0;
    size_t end = tail;
    for (size_t t = tail; t < n; ++t)
        if (score[t] > score[end]) end = t;
    for (long t = static_cast<long>(end); t >= 0; t = from[t]) beats.push_back(static_cast<size_t>(t));
    std::reverse(beats.begin(), beats.end());
    return beats;
}

}  // namespace bw::beats
