#include "audio/beats/Sections.h"

#include <algorithm>
#include <cmath>

namespace bw::beats {

namespace {

// The beat in the bar most onsets fall on: music leans on its downbeats.
size_t downbeatPhase(const OnsetEnvelope& env, const std::vector<size_t>& beats) {
    double best = -1.0;
    size_t phase = 0;
    for (size_t p = 0; p < Bars::kBeatsPerBar && p < beats.size(); ++p) {
        double s = 0.0;
        size_t count = 0;
        for (size_t i = p; i < beats.size(); i += Bars::kBeatsPerBar, ++count) s += env.flux[beats[i]];
        if (count > 0 && s / count > best) best = s / count, phase = p;
    }
    return phase;
}

// Mean power of the frames [from, to).
double meanPower(const OnsetEnvelope& env, size_t from, size_t to) {
    to = std::min(to, env.power.size());
    if (from >= to) return 0.0;
    double s = 0.0;
    for (size_t i = from; i < to; ++i) s += env.power[i];
    return s / static_cast<double>(to - from);
}

double toDb(double power) { return 10.0 * std::log10(power + 1e-12); }

// Mean of values[from, to) (clamped to the list).
double meanOf(const std::vector<double>& v, size_t from, size_t to) {
    to = std::min(to, v.size());
    if (from >= to) return 0.0;
    double s = 0.0;
    for (size_t i = from; i < to; ++i) s += v[i];
    return s / static_cast<double>(to - from);
}

}  // namespace

Bars Bars::find(const OnsetEnvelope& env, const std::vector<size_t>& beats) {
    Bars bars;
    if (beats.empty()) return bars;
    for (size_t i = downbeatPhase(env, beats); i < beats.size(); i += kBeatsPerBar) bars.starts.push_back(i);
    size_t n = bars.starts.size();
    // Bar k spans its first beat's frame to the next bar's (the last bar: to the last beat).
    auto barEnd = [&](size_t k) { return k + 1 < n ? beats[bars.starts[k + 1]] : beats.back() + 1; };
    std::vector<double> db(n);
    for (size_t k = 0; k < n; ++k) db[k] = toDb(meanPower(env, beats[bars.starts[k]], barEnd(k)));

    // A boundary before bar k when the two bars from k differ from the two before it
    // by kBoundaryDb, the largest such step around, and the parts on both sides are long enough.
    std::vector<double> step(n, 0.0);
    for (size_t k = 2; k + 2 <= n; ++k) step[k] = std::abs(meanOf(db, k, k + 2) - meanOf(db, k - 2, k));
    std::vector<size_t> firsts{0};
    for (size_t k = kMinSectionBars; k + kMinSectionBars <= n; ++k) {
        if (step[k] < kBoundaryDb || k - firsts.back() < kMinSectionBars) continue;
        bool localMax = true;
        for (size_t j = k - std::min<size_t>(k, 2); j <= std::min(n - 1, k + 2); ++j)
            if (j != k && step[j] > step[k]) localMax = false;
        if (localMax) firsts.push_back(k);
    }
    std::vector<double> power(firsts.size());
    double loudest = 0.0;
    for (size_t s = 0; s < firsts.size(); ++s) {
        size_t from = beats[bars.starts[firsts[s]]];
        size_t to = s + 1 < firsts.size() ? beats[bars.starts[firsts[s + 1]]] : beats.back() + 1;
        power[s] = meanPower(env, from, to);
        loudest = std::max(loudest, power[s]);
    }
    for (size_t s = 0; s < firsts.size(); ++s)
        bars.sections.push_back({firsts[s], loudest > 0 ? std::sqrt(power[s] / loudest) : 0.0});
    return bars;
}

}  // namespace bw::beats
