/*
 * Renders one drum hit as mono samples from two basic voices: a pitched oscillator whose frequency
 * falls, and filtered noise with optional square waves. The snare mixes both voices and the clap
 * layers short noise bursts over a noise tail. The public entry point picks the voice by drum kind
 * and then scales it. Random streams all start from the caller's seed, so the same sound and seed
 * give the same samples.
 */
#include "dsp/DrumSynth.h"

#include <algorithm>
#include <cmath>

#include "dsp/StereoBuffer.h"
#include "dsp/SvFilter.h"

namespace songsmith {

namespace {

// Dividing by tanh(k) keeps an input of 1 at 1 whatever the drive. With drive 1, k is 2 and an
// input of 0.5 comes out as tanh(1) / tanh(2), about 0.79.
double saturate(double x, double drive) {
    if (drive <= 0) return x;
    double k = 1.0 + drive;
    return std::tanh(k * x) / std::tanh(k);
}

std::vector<float> body(const DrumSound& s, uint64_t seed, double lengthScale) {
    // The extra 0.02 s leaves room for the 5 ms fade even when decay is tiny.
    size_t n = static_cast<size_t>((s.decay * lengthScale + 0.02) * kSampleRate);
    std::vector<float> out(n);
    Oscillator osc(s.shape, kSampleRate, seed);
    Rng rng(seed);
    SvFilter clickHp(FilterMode::HighPass, kSampleRate);
    clickHp.set(3000, 0.1);
    for (size_t i = 0; i < n; ++i) {
        double t = i / kSampleRate;
        // The pitch falls exponentially from punch to tune: with the defaults of 160 Hz, 50 Hz and
        // 0.04 s it is near 90 Hz after 0.04 s. The floor keeps a pitchDecay of 0 from dividing by
        // zero.
        double f = s.tune + (s.punch - s.tune) * std::exp(-t / std::max(1e-4, s.pitchDecay));
        // The factor 5 brings the level to e^-5, under 1 %, at t = decay.
        double amp = std::exp(-t * 5.0 / std::max(1e-3, s.decay));
        double x = osc.next(f) * amp;
        x += clickHp.process(rng.bipolar()) * s.click * std::exp(-t / 0.004);
        // Fade the last 5 ms so a long tail never ends in a step.
        double tail = std::min(1.0, (n - i) / (0.005 * kSampleRate));
        out[i] = static_cast<float>(saturate(x, s.drive) * tail);
    }
    return out;
}

std::vector<float> noiseHit(const DrumSound& s, uint64_t seed, bool metallic, FilterMode mode) {
    size_t n = static_cast<size_t>((s.decay * 1.2 + 0.02) * kSampleRate);
    std::vector<float> out(n);
    Rng rng(seed);
    SvFilter f(mode, kSampleRate);
    f.set(s.tone, 0.2);
    SvFilter hp(FilterMode::HighPass, kSampleRate);
    // The second filter clears what is left below the tone: 6000 Hz puts it at 3600 Hz, and the
    // cap takes over from 15000 Hz.
    hp.set(std::min(s.tone * 0.6, 9000.0), 0.0);
    // Six detuned squares at inharmonic ratios give hats their metallic ring.
    static constexpr double kRatios[6] = {2.0, 3.0, 4.16, 5.43, 6.79, 8.21};
    double phases[6] = {0};
    for (size_t i = 0; i < n; ++i) {
        double t = i / kSampleRate;
        double x = rng.bipolar();
        if (metallic) {
            double m = 0;
            for (int k = 0; k < 6; ++k) {
                phases[k] = std::fmod(phases[k] + 330.0 * kRatios[k] / kSampleRate, 1.0);
                m += phases[k] < 0.5 ? 1.0 : -1.0;
            }
            // The sum m lies in -6..6, so dividing by 6 keeps the mix within -1..1.
            x = 0.55 * x + 0.45 * m / 6.0;
        }
        double amp = std::exp(-t * 5.0 / std::max(1e-3, s.decay));
        out[i] = static_cast<float>(hp.process(f.process(x)) * amp * 1.6);
    }
    return out;
}

std::vector<float> snare(const DrumSound& s, uint64_t seed) {
    DrumSound tonal = s;
    tonal.shape = Wave::Sine;
    tonal.decay = std::min(s.decay, 0.12);
    tonal.click = 0.2;
    std::vector<float> out = body(tonal, seed, 1.0);
    std::vector<float> rattle = noiseHit(s, seed + 1, false, FilterMode::BandPass);
    // The loop below indexes out by the rattle's length. With decay 0.3 the tonal part lasts 0.14
    // s and the rattle 0.38 s, so the gap is filled with silence.
    out.resize(std::max(out.size(), rattle.size()), 0.0f);
    for (size_t i = 0; i < rattle.size(); ++i)
        out[i] = static_cast<float>(out[i] * (1.0 - s.noise) + rattle[i] * s.noise * 1.4);
    for (float& v : out) v = static_cast<float>(saturate(v, s.drive));
    return out;
}

std::vector<float> clap(const DrumSound& s, uint64_t seed) {
    std::vector<float> tail = noiseHit(s, seed, false, FilterMode::BandPass);
    // A clap is a few hands a few milliseconds apart, then the room.
    std::vector<float> out(tail.size() + static_cast<size_t>(0.03 * kSampleRate), 0.0f);
    Rng rng(seed + 3);
    SvFilter bp(FilterMode::BandPass, kSampleRate);
    bp.set(s.tone, 0.3);
    for (int burst = 0; burst < 3; ++burst) {
        // Bursts start at 0, 9 and 18 ms and last 8 ms each, so the last ends at 26 ms, inside the
        // 30 ms added to the tail's length.
        size_t at = static_cast<size_t>(burst * 0.009 * kSampleRate);
        for (size_t i = 0; i < static_cast<size_t>(0.008 * kSampleRate); ++i)
            out[at + i] += static_cast<float>(bp.process(rng.bipolar()) *
                                              std::exp(-static_cast<double>(i) / (0.002 * kSampleRate)) * 2.0);
    }
    size_t off = static_cast<size_t>(0.02 * kSampleRate);
    for (size_t i = 0; i < tail.size(); ++i) out[off + i] += tail[i];
    return out;
}
}  // namespace

std::vector<float> DrumSynth::render(const DrumSound& s, uint64_t seed) {
    std::vector<float> out;
    // Noise voices spread their energy thin: these levels put a drum at gain 1 on a par with a kick at gain 1.
    float level = 1.0f;
    switch (s.kind) {
        case DrumKind::Kick:
        case DrumKind::Tom: out = body(s, seed, 1.0); break;
        case DrumKind::Snare: out = snare(s, seed); break;
        case DrumKind::Clap:
            out = clap(s, seed);
            level = 3.0f;
            break;
        case DrumKind::Hat:
        case DrumKind::OpenHat:
            out = noiseHit(s, seed, true, FilterMode::HighPass);
            level = 1.8f;
            break;
        case DrumKind::Crash:
            out = noiseHit(s, seed, true, FilterMode::BandPass);
            level = 1.4f;
            break;
    }
    // Scaling comes after any saturation, so it changes loudness but not tone, and samples may
    // pass 1.
    for (float& v : out) v *= level;
    return out;
}

}  // namespace songsmith
