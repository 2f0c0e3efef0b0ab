#include "audio/beats/Sections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace bw::beats {

namespace {

using Shape = std::array<double, OnsetEnvelope::kBands>;

// Running sums of the power and of each band's level, so any span's mean costs the same.
class SpanMeans {
public:
    explicit SpanMeans(const OnsetEnvelope& env) : frames_(env.power.size()) {
        power_.assign(frames_ + 1, 0.0);
        bands_.assign((frames_ + 1) * OnsetEnvelope::kBands, 0.0);
        for (size_t i = 0; i < frames_; ++i) {
            power_[i + 1] = power_[i] + env.power[i];
            for (int b = 0; b < OnsetEnvelope::kBands; ++b)
                at(i + 1, b) = at(i, b) + (env.bands.empty() ? 0.0 : env.band(i, b));
        }
    }

    // Mean power of the frames [from, to) (clamped to the envelope).
    double power(size_t from, size_t to) const {
        to = std::min(to, frames_);
        return from < to ? (power_[to] - power_[from]) / static_cast<double>(to - from) : 0.0;
    }

    // Mean level of each band over the frames [from, to), with the mean over the
    // bands taken away: what the sound is made of, not how loud it is.
    Shape shape(size_t from, size_t to) const {
        Shape s{};
        to = std::min(to, frames_);
        if (from >= to) return s;
        double mean = 0.0;
        for (int b = 0; b < OnsetEnvelope::kBands; ++b) {
            s[b] = (at(to, b) - at(from, b)) / static_cast<double>(to - from);
            mean += s[b] / OnsetEnvelope::kBands;
        }
        for (double& v : s) v -= mean;
        return s;
    }

private:
    double& at(size_t i, int b) { return bands_[i * OnsetEnvelope::kBands + static_cast<size_t>(b)]; }
    double at(size_t i, int b) const { return bands_[i * OnsetEnvelope::kBands + static_cast<size_t>(b)]; }
    size_t frames_;
    std::vector<double> power_;
    std::vector<double> bands_;
};

// Root-mean-square difference of two shapes, dB.
double distance(const Shape& a, const Shape& b) {
    double sq = 0.0;
    for (size_t i = 0; i < a.size(); ++i) sq += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sq / static_cast<double>(a.size()));
}

// Root-mean-square difference of two shapes over octave-wide groups of bands, dB: a
// chord moving a few steps stays within its octaves, a new instrument or filter does not.
double octaveDistance(const Shape& a, const Shape& b) {
    constexpr size_t kGroupStarts[] = {0, 1, 3, 6, 9, 12, 15, 18, OnsetEnvelope::kBands};
    constexpr size_t kGroups = std::size(kGroupStarts) - 1;
    double sq = 0.0;
    for (size_t g = 0; g < kGroups; ++g) {
        double d = 0.0;
        for (size_t i = kGroupStarts[g]; i < kGroupStarts[g + 1]; ++i) d += a[i] - b[i];
        d /= static_cast<double>(kGroupStarts[g + 1] - kGroupStarts[g]);
        sq += d * d;
    }
    return std::sqrt(sq / kGroups);
}

// The beat in the bar where the sound changes and stays changed: chords and bass lines
// move on the downbeat and hold through the bar, while a hit (a backbeat's clap, a
// half-time snare) changes one beat and is gone by the next. A beat scores the smaller
// of the change from the beat before to its own and the change from two beats before
// to the one after; spans of a beat, as longer ones blur the change with the ringing
// of the chord before.
size_t downbeatPhase(const SpanMeans& means, const std::vector<size_t>& beats) {
    auto beatShape = [&](size_t i) { return means.shape(beats[i], beats[i + 1]); };
    double best = -1.0;
    size_t phase = 0;
    for (size_t p = 0; p < Bars::kBeatsPerBar && p < beats.size(); ++p) {
        double s = 0.0;
        size_t count = 0;
        for (size_t i = p; i + 2 < beats.size(); i += Bars::kBeatsPerBar) {
            if (i < 2) continue;
            double now = distance(beatShape(i - 1), beatShape(i));
            double held = distance(beatShape(i - 2), beatShape(i + 1));
            s += std::min(now, held);
            ++count;
        }
        if (count > 0 && s / count > best) best = s / count, phase = p;
    }
    return phase;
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
    SpanMeans means(env);
    for (size_t i = downbeatPhase(means, beats); i < beats.size(); i += kBeatsPerBar) bars.starts.push_back(i);
    size_t n = bars.starts.size();
    // Frame where bar k begins; bar n (past the last) ends just after the last beat.
    auto frameOf = [&](size_t k) { return k < n ? beats[bars.starts[k]] : beats.back() + 1; };
    std::vector<double> db(n);
    for (size_t k = 0; k < n; ++k) db[k] = toDb(means.power(frameOf(k), frameOf(k + 1)));

    // How strongly the music changes before bar k, 1 at the threshold: the loudness of the
    // two bars from k against the two before it, or what the sound is made of over the
    // kShapeBars from k against those before it (long enough that a chord progression
    // averages out and only a change of instruments or filter shows).
    std::vector<double> change(n, 0.0);
    for (size_t k = 2; k + 2 <= n; ++k) {
        double loud = std::abs(meanOf(db, k, k + 2) - meanOf(db, k - 2, k)) / kBoundaryDb;
        size_t w = std::min({kShapeBars, k, n - k});
        double shape = octaveDistance(means.shape(frameOf(k - w), frameOf(k)), means.shape(frameOf(k), frameOf(k + w)));
        change[k] = std::max(loud, shape / kShapeBoundaryDb);
    }
    // Boundaries where the change passes the threshold and is the largest around, the
    // strongest first: a build that opens slowly is heard a bar late, and taking it first
    // would leave the drop after it too close to count.
    std::vector<size_t> candidates;
    for (size_t k = kMinSectionBars; k + kMinSectionBars <= n; ++k) {
        if (change[k] < 1.0) continue;
        bool localMax = true;
        for (size_t j = k - std::min<size_t>(k, 2); j <= std::min(n - 1, k + 2); ++j)
            if (j != k && change[j] > change[k]) localMax = false;
        if (localMax) candidates.push_back(k);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [&](size_t a, size_t b) { return change[a] > change[b]; });
    std::vector<size_t> firsts{0};
    for (size_t k : candidates)
        if (std::all_of(firsts.begin(), firsts.end(),
                        [&](size_t f) { return (k > f ? k - f : f - k) >= kMinSectionBars; }))
            firsts.push_back(k);
    std::sort(firsts.begin(), firsts.end());
    std::vector<double> power(firsts.size());
    double loudest = 0.0;
    for (size_t s = 0; s < firsts.size(); ++s) {
        size_t to = s + 1 < firsts.size() ? frameOf(firsts[s + 1]) : frameOf(n);
        power[s] = means.power(frameOf(firsts[s]), to);
        loudest = std::max(loudest, power[s]);
    }
    for (size_t s = 0; s < firsts.size(); ++s)
        bars.sections.push_back({firsts[s], loudest > 0 ? std::sqrt(power[s] / loudest) : 0.0});
    return bars;
}

}  // namespace bw::beats
