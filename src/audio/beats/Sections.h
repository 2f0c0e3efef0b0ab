// Bars and sections over tracked beats: bars of four beats starting on the
// beat where the sound changes most, and section boundaries where the loudness
// of the bars steps up or down strongly or what the sound is made of changes.
#pragma once
#include <vector>

#include "audio/beats/OnsetEnvelope.h"

namespace bw::beats {

struct Section {
    size_t firstBar = 0;  // index into the bar starts
    double energy = 0.0;  // loudness against the loudest section: 0..1, that one 1
};

struct Bars {
    static constexpr int kBeatsPerBar = 4;
    // A section is at least this many bars: a fill or a break is not a new part.
    static constexpr size_t kMinSectionBars = 4;
    // Change of bar loudness, in dB, that starts a new section.
    static constexpr double kBoundaryDb = 3.0;
    // Change of the spectrum's shape (root-mean-square over octave-wide groups of its bands,
    // dB, loudness taken away) between the kShapeBars before a bar and those from it that
    // starts a new section.
    static constexpr double kShapeBoundaryDb = 2.5;
    static constexpr size_t kShapeBars = 4;

    std::vector<size_t> starts;  // indices into the beats where a bar begins
    std::vector<Section> sections;

    static Bars find(const OnsetEnvelope& env, const std::vector<size_t>& beatFrames);
};

}  // namespace bw::beats
