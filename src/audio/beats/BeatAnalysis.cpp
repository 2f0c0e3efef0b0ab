/*
 * Turns audio into a description of its beat. The file path decodes an MP3 block by block,
 * averages the channels into one mono signal and passes it whole to the sample path. That path
 * builds an onset envelope, estimates the tempo from it, tracks beats at that tempo, then groups
 * the beats into bars and sections. Each stage needs the one before, and without a tempo the
 * result holds only the length, the confidence and the reason.
 */
#include "audio/beats/BeatAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "audio/beats/BeatTracker.h"
#include "audio/beats/OnsetEnvelope.h"
#include "audio/beats/Sections.h"
#include "audio/beats/TempoEstimate.h"
#include "platform/audio/Mp3Decoder.h"

namespace bw::beats {

namespace {

// An onset this far from a beat is between beats, not a beat heard a little early or late.
constexpr double kOffbeatSeconds = 0.07;
// Strong: at least this share of the onset strength of a typical beat.
constexpr double kStrongShare = 0.5;

// Onset strength at a beat: the largest of its frame and the neighbours (a hit
// between two frames reports in both).
float beatStrength(const std::vector<float>& f, size_t i) {
    float s = f[i];
    if (i > 0) s = std::max(s, f[i - 1]);
    if (i + 1 < f.size()) s = std::max(s, f[i + 1]);
    return s;
}

// Keeps local peaks of the flux that reach half the median beat strength and lie far enough from
// the nearest beat. Beat strengths 2, 4 and 6 have median 4, so the threshold is 2.
std::vector<double> offbeatOnsets(const OnsetEnvelope& env, const std::vector<size_t>& beatFrames,
                                  const std::vector<double>& beats) {
    std::vector<double> out;
    const auto& f = env.flux;
    // The peak test needs a neighbour on both sides, and the median and beats.back() below need at
    // least one beat.
    if (f.size() < 3 || beats.empty()) return out;
    std::vector<float> atBeats;
    for (size_t b : beatFrames) atBeats.push_back(beatStrength(f, b));
    std::nth_element(atBeats.begin(), atBeats.begin() + atBeats.size() / 2, atBeats.end());
    double threshold = kStrongShare * atBeats[atBeats.size() / 2];
    for (size_t i = 1; i + 1 < f.size(); ++i) {
        // The uneven comparisons make a flat top count once, at its last frame: in 1, 3, 3, 1 only
        // the second 3 passes.
        if (f[i] < threshold || f[i] < f[i - 1] || f[i] <= f[i + 1]) continue;
        double t = env.timeOf(static_cast<double>(i));
        auto next = std::lower_bound(beats.begin(), beats.end(), t);
        double gap = next == beats.end() ? t - beats.back() : *next - t;
        // The nearest beat may be the earlier one: with beats at 1.0 and 1.5, an onset at 1.05 is
        // 0.45 from the next but 0.05 from the last, so it is dropped.
        if (next != beats.begin()) gap = std::min(gap, t - *(next - 1));
        if (gap > kOffbeatSeconds) out.push_back(t);
    }
    return out;
}

}  // namespace

BeatAnalysis analyseSamples(const float* mono, size_t n, int rate) {
    BeatAnalysis a;
    a.seconds = rate > 0 ? static_cast<double>(n) / rate : 0.0;
    OnsetEnvelope env = OnsetEnvelope::compute(mono, n, rate);
    TempoEstimate tempo = TempoEstimate::estimate(env);
    a.confidence = tempo.confidence;
    if (!tempo.found) {
        a.reason = tempo.reason;
        return a;
    }
    // Stands for the tempo alone; the tracker can still return no beats.
    a.found = true;
    a.bpm = tempo.bpm;
    std::vector<size_t> frames = BeatTracker::track(env, tempo.periodFrames);
    for (size_t f : frames) a.beats.push_back(env.timeOf(static_cast<double>(f)));
    Bars bars = Bars::find(env, frames);
    // Bar starts are indices into the beat list, not frames, and a section's firstBar in turn
    // indexes barStarts, so this order of filling matters.
    for (size_t b : bars.starts) a.barStarts.push_back(a.beats[b]);
    for (const Section& s : bars.sections) a.sections.push_back({a.barStarts[s.firstBar], s.energy});
    a.offbeatOnsets = offbeatOnsets(env, frames, a.beats);
    return a;
}

bool analyseMp3File(const std::string& path, BeatAnalysis& out, std::string* error, const AnalyseWatch& watch) {
    auto cancelled = [&] {
        // Without a flag the work can't be cancelled; when the flag is set, this also fills in the
        // error, so callers just return false.
        if (!watch.cancel || !watch.cancel->load()) return false;
        if (error) *error = "cancelled";
        return true;
    };
    auto report = [&](float share) {
        if (watch.progress) watch.progress(share);
    };
    auto dec = Mp3Decoder::open(path, error);
    if (!dec) return false;
    int ch = dec->channels();
    if (ch < 1 || dec->rate() <= 0) {
        if (error) *error = "no audio in " + path;
        return false;
    }
    std::vector<float> mono;
    if (dec->lengthFrames() > 0) mono.reserve(static_cast<size_t>(dec->lengthFrames()));
    // Samples are interleaved, so a read of 4096 frames needs room for 4096 times the channel
    // count.
    std::vector<float> block(4096 * static_cast<size_t>(ch));
    // Decoding is most of the work; the analysis of the whole signal is the last tenth.
    const double total = static_cast<double>(std::max<int64_t>(dec->lengthFrames(), 1));
    report(0.0f);
    for (int got; (got = dec->read(block.data(), 4096)) > 0;) {
        if (cancelled()) return false;
        // Counts the frames mixed before this block. With no known length the total is 1, so the
        // share goes from 0 straight to 0.9 at the second block.
        report(static_cast<float>(std::min(0.9, 0.9 * static_cast<double>(mono.size()) / total)));
        for (int i = 0; i < got; ++i) {
            float s = 0.0f;
            for (int c = 0; c < ch; ++c) s += block[static_cast<size_t>(i) * ch + c];
            mono.push_back(s / static_cast<float>(ch));
        }
    }
    if (mono.empty()) {
        if (error) *error = "no audio decoded from " + path;
        return false;
    }
    report(0.9f);
    // The first write to out, so every failure above leaves the caller's value as it was.
    out = analyseSamples(mono.data(), mono.size(), dec->rate());
    report(1.0f);
    return true;
}

}  // namespace bw::beats
