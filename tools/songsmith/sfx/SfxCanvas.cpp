/*
 * Mixes tones and filtered noise into one mono buffer of doubles, whose length is fixed at
 * construction. Bells and arpeggios are built from tones, and a tone is a sweep with an
 * exponential pitch curve. Drawing adds to what is already there, so layers may overlap, and
 * whatever runs past the end is cut. Sweeps and noise draw from one shared generator, so
 * reordering the calls changes their random values. Room belongs after the layers it should cover,
 * and finish comes last.
 */
#include "sfx/SfxCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dsp/Reverb.h"
#include "dsp/StereoBuffer.h"
#include "score/MusicTheory.h"

namespace songsmith {

namespace {
// Truncates to whole frames; a negative time becomes frame 0.
size_t frameAt(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kSampleRate); }
}  // namespace

SfxCanvas::SfxCanvas(double seconds, uint64_t seed) : samples_(frameAt(seconds), 0.0), rng_(seed) {}

void SfxCanvas::tone(double start, double length, double f0, double f1, const ToneShape& s) {
    // The ratio needs f0 and f1 nonzero and of the same sign. Going from 400 to 1600 Hz passes 800
    // at half the length.
    sweep(
        start, length, [=](double t) { return f0 * std::pow(f1 / f0, t / length); }, s);
}

void SfxCanvas::sweep(double start, double length, const std::function<double(double)>& freqAt, const ToneShape& s) {
    Oscillator osc(s.wave, kSampleRate, rng_.next());
    SvFilter lp(FilterMode::LowPass, kSampleRate);
    if (s.cutoff > 0) lp.set(s.cutoff, 0.1);
    size_t from = frameAt(start), n = frameAt(length);
    for (size_t i = 0; i < n && from + i < samples_.size(); ++i) {
        double t = i / kSampleRate;
        double f = freqAt(t);
        // Dividing by 12 turns semitones into octaves, so a vibrato of 12 swings the pitch between
        // half and double.
        if (s.vibrato > 0) f *= std::pow(2.0, s.vibrato * std::sin(2 * std::numbers::pi * s.vibratoRate * t) / 12.0);
        double env = std::min(1.0, t / std::max(1e-4, s.attack));
        // Decay is a time constant: after that many seconds about 37% of the level is left.
        env *= s.decay > 0 ? std::exp(-t / s.decay) : 1.0;
        env *= std::min(1.0, (length - t) / 0.004);  // no click at the end
        double v = osc.next(f, s.pulseWidth);
        if (s.cutoff > 0) v = lp.process(v);
        samples_[from + i] += v * env * s.amp;
    }
}

void SfxCanvas::noise(double start, double length, double c0, double c1, FilterMode mode, double amp, double decay) {
    SvFilter f(mode, kSampleRate);
    size_t from = frameAt(start), n = frameAt(length);
    for (size_t i = 0; i < n && from + i < samples_.size(); ++i) {
        double t = i / kSampleRate, x = t / length;
        // Moves the cutoff once per 32 frames, which spares a pow and a filter update on each
        // sample.
        if (i % 32 == 0) f.set(c0 * std::pow(c1 / c0, x), 0.3);
        double env = std::min(1.0, t / 0.003) * std::min(1.0, (length - t) / 0.005);
        if (decay > 0) env *= std::exp(-t / decay);
        samples_[from + i] += f.process(rng_.bipolar()) * env * amp;
    }
}

void SfxCanvas::bell(double start, double freq, double amp, double ring) {
    static constexpr double kPartials[][2] = {{1.0, 1.0}, {2.76, 0.45}, {5.4, 0.25}, {8.93, 0.12}};
    for (const auto& [ratio, level] : kPartials) {
        // Higher partials die sooner: with a ring of 1 s, the 2.76 partial has a time constant of
        // about 0.36 s.
        ToneShape s{Wave::Sine, amp * level, 0.002, ring / ratio};
        double length = std::min(ring * 4.0, samples_.size() / kSampleRate - start);
        // A start at or beyond the canvas end gives a length of zero or less and is skipped here.
        if (length > 0.01) tone(start, length, freq * ratio, freq * ratio, s);
    }
}

void SfxCanvas::arpeggio(double start, const std::vector<int>& notes, double step, double length, const ToneShape& s) {
    for (size_t k = 0; k < notes.size(); ++k) {
        double f = MusicTheory::frequency(notes[k]);
        double at = start + k * step;
        double len = std::min(length, samples_.size() / kSampleRate - at);
        if (len > 0.01) tone(at, len, f, f, s);
    }
}

void SfxCanvas::room(double wet) {
    StereoBuffer send(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) send.left[i] = send.right[i] = static_cast<float>(samples_[i]);
    StereoBuffer tail = Reverb{0.55, 0.5, 0.005}.process(send);
    // Both reverb channels fold back to mono over the dry sound. The tail stops at the canvas end,
    // so leave it time.
    for (size_t i = 0; i < samples_.size(); ++i) samples_[i] += wet * 1.5 * (tail.left[i] + tail.right[i]);
}

std::vector<float> SfxCanvas::finish(double peak, bool loop) {
    std::vector<double> s = samples_;
    if (loop) {
        // The last fifth is blended into the start, so the end flows seamlessly back into the beginning.
        size_t x = s.size() / 5, keep = s.size() - x;
        // Frame 0 becomes the old frame `keep`, which followed the new last frame. 1000 frames
        // give a loop of 800.
        for (size_t i = 0; i < x; ++i) {
            double w = static_cast<double>(i) / x;
            s[i] = s[i] * w + s[keep + i] * (1.0 - w);
        }
        s.resize(keep);
    } else {
        size_t fade = std::min(s.size(), frameAt(0.006));
        for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / fade;
    }
    double top = 0;
    for (double v : s) top = std::max(top, std::abs(v));
    std::vector<float> out(s.size());
    // Silence stays at zero instead of dividing by zero.
    for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<float>(top > 0 ? s[i] * peak / top : 0.0);
    return out;
}

}  // namespace songsmith
