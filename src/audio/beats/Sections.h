// Bars and sections over tracked beats: bars of four beats starting on the
// phase with the strongest onsets, and section boundaries where the loudness
// of the bars steps up or down strongly.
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

    std::vector<size_t> starts;  // indices into the beats where a bar begins
    std::vector<Section> sections;

    static Bars find(const OnsetEnvelope& env, const std::vector<size_t>& beatFrames);
};

}  // namespace bw::beats
