// Lays the score's patterns onto the grid: every note and drum strike of the
// song with its audio frame, in section order.
#pragma once
#include <cstddef>
#include <vector>

#include "score/BeatGrid.h"
#include "score/Score.h"

namespace songsmith {

struct NoteEvent {
    int instrument = 0;  // index into Score::instruments
    size_t startFrame = 0;
    size_t gateFrames = 0;  // how long the note is held
    double midi = 60;
    double velocity = 0.8;
    double glideFrom = -1;  // MIDI note to slide from, or -1
};

struct DrumHit {
    int instrument = 0;
    size_t frame = 0;
    double velocity = 0.8;
    int variation = 0;  // which of the pre-rendered takes of the sound to use
};

struct Sequence {
    std::vector<NoteEvent> notes;
    std::vector<DrumHit> hits;
    std::vector<size_t> duckFrames;  // kick strikes in sections that duck the music
};

class NoteSequencer {
public:
    static constexpr int kVariations = 4;

    // Every note and strike of `score` on `grid`.
    static Sequence build(const Score& score, const BeatGrid& grid);
};

}  // namespace songsmith
