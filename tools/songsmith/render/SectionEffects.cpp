/*
 * Reworks whole-song buffers one section at a time. Three of the methods walk the score's
 * timeline, skip sections that lack their effect name, convert the section to a frame range and
 * cut its end to the buffer. The fourth ignores sections: it turns kick positions into a gain
 * curve that the caller multiplies into its buffers. Nothing is kept between calls, and filters
 * and noise sources are made anew for each section.
 */
#include "render/SectionEffects.h"

#include <algorithm>
#include <cmath>

#include "dsp/Rng.h"
#include "dsp/SvFilter.h"

namespace songsmith {

namespace {
// Half-open range: `from` belongs to the section, `to` is the first frame after it.
struct FrameSpan {
    size_t from, to;
};

FrameSpan framesOf(const BeatGrid& grid, const SectionSpan& s) {
    return {grid.stepFrame(s.startStep), grid.stepFrame(s.endStep())};
}
}  // namespace

void SectionEffects::filterSections(const Score& score, const BeatGrid& grid, StereoBuffer& music) {
    for (const SectionSpan& span : timeline(score)) {
        bool sweep = span.section->fx.count("sweep") > 0;
        bool low = span.section->fx.count("lowpass") > 0;
        if (!sweep && !low) continue;
        auto [from, to] = framesOf(grid, span);
        to = std::min(to, music.frames());
        // One filter per channel, because a filter carries state from sample to sample and sharing
        // it would bleed left into right.
        SvFilter l(FilterMode::LowPass, kSampleRate), r(FilterMode::LowPass, kSampleRate);
        for (size_t i = from; i < to; ++i) {
            // Coefficients are refreshed every 32 frames to save work. Counting from `from` makes
            // the first frame of the section set them before any sample is processed.
            if ((i - from) % 32 == 0) {
                double x = static_cast<double>(i - from) / std::max<size_t>(1, to - from);
                // Exponential in frequency, so the sweep sounds even all the way up.
                double cutoff = sweep ? 300.0 * std::pow(60.0, x) : 900.0;
                // A sweep runs 300 Hz, about 2324 Hz at the midpoint (300 * 60^0.5), then close to
                // 18000 Hz. A section with both effects gets the sweep, not the fixed 900 Hz.
                l.set(cutoff, 0.25);
                r.set(cutoff, 0.25);
            }
            music.left[i] = static_cast<float>(l.process(music.left[i]));
            music.right[i] = static_cast<float>(r.process(music.right[i]));
        }
    }
}

// The range is cut to the length of `music` only, so `reverbSend` must be at least as long.
void SectionEffects::addRisers(const Score& score, const BeatGrid& grid, StereoBuffer& music,
                               StereoBuffer& reverbSend) {
    for (const SectionSpan& span : timeline(score)) {
        if (!span.section->fx.count("riser")) continue;
        auto [from, to] = framesOf(grid, span);
        to = std::min(to, music.frames());
        // Mixing the section index into the seed gives each riser its own noise while a given
        // score still renders the same.
        Rng rng(Rng::derive(score.seed, "riser" + std::to_string(span.index)));
        SvFilter bp(FilterMode::BandPass, kSampleRate);
        for (size_t i = from; i < to; ++i) {
            double x = static_cast<double>(i - from) / std::max<size_t>(1, to - from);
            if ((i - from) % 32 == 0) bp.set(400.0 * std::pow(22.0, x), 0.55);
            // Swells to the downbeat, with a few milliseconds of fade so it stops without a click.
            double fade = std::min(1.0, (to - i) / (0.02 * kSampleRate));
            // The band centre climbs from 400 Hz towards 8800 Hz while the level grows with x
            // squared: a quarter of full at the midpoint. `to - i` is at least 1 inside the loop,
            // so the unsigned subtraction cannot wrap.
            float v = static_cast<float>(bp.process(rng.bipolar()) * x * x * 0.5 * fade);
            // Slow pan of up to 30 %, with opposite signs so that left plus right stays at 2v. The
            // reverb send gets the noise without it.
            float wobble = static_cast<float>(std::sin(i * 0.00021) * 0.3);
            music.left[i] += v * (1.0f - wobble);
            music.right[i] += v * (1.0f + wobble);
            reverbSend.left[i] += v * 0.6f;
            reverbSend.right[i] += v * 0.6f;
        }
    }
}

// Each dip lasts until the next kick, 0.6 s or the end of the buffer, whichever comes first. A
// repeated kick frame gives the earlier entry an empty window, so only the last one dips, and a
// kick past the end writes nothing.
std::vector<float> SectionEffects::duckGain(const std::vector<size_t>& kicks, size_t frames, double depth) {
    std::vector<float> gain(frames, 1.0f);
    const size_t attack = static_cast<size_t>(0.004 * kSampleRate);
    const double recover = 0.09 * kSampleRate;
    for (size_t k = 0; k < kicks.size(); ++k) {
        size_t start = kicks[k];
        size_t end = std::min(frames, k + 1 < kicks.size() ? std::max(kicks[k + 1], start) : frames);
        end = std::min(end, start + static_cast<size_t>(0.6 * kSampleRate));
        for (size_t i = start; i < end; ++i) {
            size_t t = i - start;
            // With a depth of 0.55 the gain slides from 1 to 0.45 in 4 ms, which avoids a click,
            // then is back to about 0.80 after another 90 ms (1 - 0.55 / e).
            double dip = t < attack ? depth * t / attack : depth * std::exp(-static_cast<double>(t - attack) / recover);
            gain[i] = std::min(gain[i], static_cast<float>(1.0 - dip));
        }
    }
    return gain;
}

void SectionEffects::applyFades(const Score& score, const BeatGrid& grid, StereoBuffer& mix) {
    size_t silentFrom = mix.frames();
    for (const SectionSpan& span : timeline(score)) {
        if (!span.section->fx.count("fade")) continue;
        auto [from, to] = framesOf(grid, span);
        to = std::min(to, mix.frames());
        for (size_t i = from; i < to; ++i) {
            float g = static_cast<float>(1.0 - static_cast<double>(i - from) / std::max<size_t>(1, to - from));
            // Squaring bends the straight ramp: halfway through, g is 0.5 and the level 0.25.
            mix.left[i] *= g * g;
            mix.right[i] *= g * g;
        }
        // Only a fade on the last section silences what follows; without this the ring-out would
        // jump back to full level after the fade.
        if (span.index + 1 == static_cast<int>(score.sections.size())) silentFrom = to;
    }
    for (size_t i = silentFrom; i < mix.frames(); ++i) mix.left[i] = mix.right[i] = 0;
}

}  // namespace songsmith
