/*
 * Turns a score into the finished mix. The sequencer's events are rendered into four equally long
 * buses, section effects change the music bus, and the two send buses then feed reverb and delay.
 * The order matters: risers come after the filtering so that their noise is not low-passed, and
 * before the reverb because they add to its send. Ducking touches the music and both effect
 * returns but not the dry drums, and fades act on the sum just before the master chain.
 */
#include "render/SongRenderer.h"

#include <algorithm>
#include <map>

#include "dsp/DrumSynth.h"
#include "dsp/Reverb.h"
#include "dsp/Rng.h"
#include "dsp/StereoDelay.h"
#include "render/MasterBus.h"
#include "render/NoteSequencer.h"
#include "render/SectionEffects.h"
#include "render/VoiceRenderer.h"
#include "score/BeatGrid.h"

namespace songsmith {

namespace {
struct Buses {
    StereoBuffer drums, music, reverbSend, delaySend;
    explicit Buses(size_t frames) : drums(frames), music(frames), reverbSend(frames), delaySend(frames) {}
};

// A bar is 16 steps. The cast widens the bar count before the multiplication, and the tail leaves
// room for reverb and echoes after the last bar.
size_t totalFrames(const Score& score, const BeatGrid& grid) {
    return grid.stepFrame(static_cast<int64_t>(score.totalBars()) * 16) +
           static_cast<size_t>(SongRenderer::kTailSeconds * kSampleRate);
}

void layDrums(const Score& score, const Sequence& seq, Buses& b) {
    // Rendered takes by instrument index. The first hit of an instrument renders all its
    // variations, and later hits reuse them.
    std::map<int, std::vector<std::vector<float>>> takes;
    for (const DrumHit& hit : seq.hits) {
        const Instrument& inst = score.instruments[hit.instrument];
        auto& variants = takes[hit.instrument];
        if (variants.empty())
            for (int v = 0; v < NoteSequencer::kVariations; ++v)
                variants.push_back(DrumSynth::render(inst.drum, Rng::derive(score.seed, inst.name) + v));
        // `variation` must lie in 0..kVariations - 1, as it indexes the takes directly.
        const std::vector<float>& clip = variants[hit.variation];
        double g = inst.gain * hit.velocity;
        b.drums.addMono(clip, hit.frame, g, inst.pan);
        // Sends are scaled from the gain that already includes instrument level and velocity, so a
        // softer hit also gets less reverb and echo.
        if (inst.reverb > 0) b.reverbSend.addMono(clip, hit.frame, g * inst.reverb, inst.pan);
        if (inst.delay > 0) b.delaySend.addMono(clip, hit.frame, g * inst.delay, inst.pan);
    }
}

void layNotes(const Score& score, const Sequence& seq, Buses& b) {
    // One stream serves all notes, one draw each, so inserting a note or changing the order shifts
    // the seeds of every note after it.
    Rng phases(Rng::derive(score.seed, "phases"));
    for (const NoteEvent& note : seq.notes) {
        const Instrument& inst = score.instruments[note.instrument];
        StereoBuffer clip = VoiceRenderer::render(inst, note, phases.next());
        // Velocity is missing here on purpose: VoiceRenderer has already multiplied it into the
        // clip.
        b.music.addStereo(clip, note.startFrame, inst.gain);
        if (inst.reverb > 0) b.reverbSend.addStereo(clip, note.startFrame, inst.gain * inst.reverb);
        if (inst.delay > 0) b.delaySend.addStereo(clip, note.startFrame, inst.gain * inst.delay);
    }
}

// `gain` needs an entry for every frame of `buffer`.
void applyGain(StereoBuffer& buffer, const std::vector<float>& gain) {
    for (size_t i = 0; i < buffer.frames(); ++i) {
        buffer.left[i] *= gain[i];
        buffer.right[i] *= gain[i];
    }
}
}  // namespace

// Uses the same frame count as render(), tail included, so the length is known without rendering
// any audio.
double SongRenderer::lengthSeconds(const Score& score) {
    BeatGrid grid(score.bpm, score.swing);
    return totalFrames(score, grid) / kSampleRate;
}

StereoBuffer SongRenderer::render(const Score& score) {
    BeatGrid grid(score.bpm, score.swing);
    Sequence seq = NoteSequencer::build(score, grid);
    Buses b(totalFrames(score, grid));
    layDrums(score, seq, b);
    layNotes(score, seq, b);
    SectionEffects::filterSections(score, grid, b.music);
    SectionEffects::addRisers(score, grid, b.music, b.reverbSend);

    StereoBuffer reverb = Reverb{score.reverbRoom, score.reverbDamping}.process(b.reverbSend);
    // The delay time is passed in seconds: at 120 BPM a beat is 500 ms, so 0.75 beats becomes
    // 0.375 s.
    StereoBuffer echoes =
        StereoDelay{grid.beatMs() * score.delayBeats / 1000.0, score.delayFeedback}.process(b.delaySend);
    // duckGain() ends each dip at the following entry, so the kicks must be in ascending order.
    std::sort(seq.duckFrames.begin(), seq.duckFrames.end());
    if (!seq.duckFrames.empty()) {
        // Everything but the drums breathes with the kick; that pumping is what makes a drop feel big.
        std::vector<float> duck = SectionEffects::duckGain(seq.duckFrames, b.music.frames());
        applyGain(b.music, duck);
        applyGain(reverb, duck);
        applyGain(echoes, duck);
    }
    // Takes over the drum bus instead of copying it; `b.drums` must not be read after this.
    StereoBuffer mix = std::move(b.drums);
    mix.mix(b.music, 1.0);
    mix.mix(reverb, 3.0);
    mix.mix(echoes, 1.0);
    // Fading after the sum takes the echoes and reverb down together with the dry sound.
    SectionEffects::applyFades(score, grid, mix);
    MasterBus::process(score.master, score.seed, mix);
    return mix;
}

}  // namespace songsmith
