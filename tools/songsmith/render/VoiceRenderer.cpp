/*
 * Renders a note by running each unison voice over its full length, one after another. A voice has
 * its own oscillator and filter, writes into a shared mono buffer, and is panned into the stereo
 * clip before the next voice overwrites that buffer. The helpers supply the slowly moving pitch
 * and filter envelope.
 */
#include "render/VoiceRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dsp/Oscillator.h"
#include "dsp/Rng.h"
#include "dsp/SvFilter.h"
#include "score/MusicTheory.h"

namespace songsmith {

namespace {
// Rises linearly from 0 to 1, then decays; one `filterDecay` after the peak about 0.7 % is left
// (e^-5). With no attack it starts at 1.
double filterEnvelope(const SynthPatch& p, double t) {
    if (t < p.filterAttack) return t / std::max(1e-4, p.filterAttack);
    return std::exp(-5.0 * (t - p.filterAttack) / std::max(1e-3, p.filterDecay));
}

double pitchAt(const SynthPatch& p, const NoteEvent& n, double t) {
    double midi = n.midi;
    // The slide is linear in semitones: from 60 to 64 over 0.1 s, the pitch at 0.05 s is 62.
    if (n.glideFrom >= 0 && p.glide > 0 && t < p.glide) midi = n.glideFrom + (n.midi - n.glideFrom) * (t / p.glide);
    // Vibrato fades in after the attack, as a player would add it.
    if (p.vibratoDepth > 0) {
        // No vibrato for the first 0.15 s, full depth from 0.45 s on.
        double depth = p.vibratoDepth * std::clamp((t - 0.15) / 0.3, 0.0, 1.0);
        midi += depth * std::sin(2.0 * std::numbers::pi * p.vibratoRate * t);
    }
    return midi;
}
}  // namespace

StereoBuffer VoiceRenderer::render(const Instrument& inst, const NoteEvent& note, uint64_t seed) {
    const SynthPatch& p = inst.synth;
    double gate = note.gateFrames / kSampleRate;
    size_t frames = static_cast<size_t>(std::ceil(p.amp.length(gate) * kSampleRate)) + 1;
    StereoBuffer out(frames);
    Rng rng(seed);
    int voices = std::max(1, p.voices);
    std::vector<float> mono(frames);
    for (int v = 0; v < voices; ++v) {
        // Voices sit evenly from -0.5 to 0.5, so `detune` is the full width in semitones: three
        // voices at 0.2 play at -0.1, 0 and +0.1. A single voice is handled apart to avoid
        // dividing by zero.
        double position = voices == 1 ? 0.0 : static_cast<double>(v) / (voices - 1) - 0.5;
        double ratio = std::pow(2.0, p.detune * position / 12.0);
        Oscillator osc(p.wave, kSampleRate, rng.next(), voices == 1 ? 0.0 : rng.uniform());
        Oscillator sub(Wave::Sine, kSampleRate);
        SvFilter filter(p.mode, kSampleRate);
        double freq = 0;
        for (size_t i = 0; i < frames; ++i) {
            double t = i / kSampleRate;
            // The pitch and cut-off move slowly next to the sample rate: update them every 16 samples.
            if (i % 16 == 0) {
                freq = MusicTheory::frequency(pitchAt(p, note, t)) * ratio;
                filter.set(p.cutoff + p.envCut * filterEnvelope(p, t), p.resonance);
            }
            double x = osc.next(freq, p.pulseWidth);
            // Only the first voice adds the sub, an octave down, so its level does not grow with
            // the voice count.
            if (p.sub > 0 && v == 0) x += p.sub * sub.next(freq / 2.0);
            x = filter.process(x);
            // Dividing by tanh(1 + drive) keeps an input of 1 at 1 whatever the drive.
            if (p.drive > 0) x = std::tanh((1.0 + p.drive) * x) / std::tanh(1.0 + p.drive);
            // Dividing by the root of the voice count keeps the loudness roughly even; four voices
            // each play at half level.
            mono[i] = static_cast<float>(x * p.amp.level(t, gate) * note.velocity / std::sqrt(voices));
        }
        out.addMono(mono, 0, 1.0, std::clamp(position * 2.0 * inst.spread, -1.0, 1.0));
    }
    return out;
}

}  // namespace songsmith
