// Beat analyses made up for the map tests: beats at a steady or drifting
// tempo, bars of four and sections of a chosen loudness.
#pragma once
#include <vector>

#include "audio/beats/BeatAnalysis.h"

namespace bw::mapgen::test {

struct PartSpec {
    int bars;
    double energy;
};

// Beats from `startSeconds`, the first `beatSeconds` long and each next one `drift` longer,
// bars of four from the first beat, and the parts laid end to end.
inline beats::BeatAnalysis analysis(const std::vector<PartSpec>& parts, double beatSeconds = 0.5,
                                    double startSeconds = 0.5, double drift = 0.0) {
    beats::BeatAnalysis a;
    a.found = true;
    a.bpm = 60.0 / beatSeconds;
    a.confidence = 0.9;
    double t = startSeconds, beat = beatSeconds;
    for (const PartSpec& p : parts) {
        a.sections.push_back({t, p.energy});
        for (int b = 0; b < p.bars * 4; ++b) {
            if (b % 4 == 0) a.barStarts.push_back(t);
            a.beats.push_back(t);
            t += beat;
            beat += drift;
        }
    }
    a.seconds = t + 2.0;
    return a;
}

// The audio length that goes with `a`: two seconds after its last beat.
inline double audioSeconds(const beats::BeatAnalysis& a) { return a.beats.empty() ? 10.0 : a.beats.back() + 2.0; }

}  // namespace bw::mapgen::test
