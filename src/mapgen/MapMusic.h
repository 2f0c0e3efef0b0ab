// What the map planner knows of a piece of music: its sections with their
// kind, length in bars and per-bar energy, the set pieces asked for, the
// map's settings, the seed and the grid of sixteenths its elements sit on.
// A scored song and an analysed recording both come down to this.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace bw::mapgen {

enum class SectionKind { Intro, Build, Drop, Break, Outro };

// Song time of each sixteenth of the map's grid; step 0 is the first bar's first beat.
class TimeGrid {
public:
    virtual ~TimeGrid() = default;
    // Song time of sixteenth `step`, ms.
    virtual double stepTimeMs(int64_t step) const = 0;
    // Length of a typical beat, ms.
    virtual double beatMs() const = 0;
};

struct MusicSection {
    SectionKind kind = SectionKind::Intro;
    int bars = 4;
    std::vector<double> barEnergy;  // per bar, 0..1: how busy the bar is against the song's busiest
    std::set<std::string> cues;     // set pieces: police, portal, curve
};

struct MapSettings {
    std::vector<int> colours{2, 1};  // colour schemes the glass barriers cycle through
    bool curves = false;
    bool tubes = false;
    bool roadLines = true;
    double calmSeconds = 0;  // no hazards before this song time
};

struct MapMusic {
    std::vector<MusicSection> sections;  // laid end to end from step 0, four beats a bar
    MapSettings settings;
    uint64_t seed = 1;
    const TimeGrid* grid = nullptr;
    // Sixteenths between the beats where the music hits hard: extra rows at the top difficulty.
    std::vector<int> offbeatSteps;
};

// Where a section sits on the grid of sixteenths.
struct SectionSpan {
    const MusicSection* section;
    int index;      // position among the sections
    int startStep;  // first sixteenth
    int steps;      // length in sixteenths
    int endStep() const { return startStep + steps; }
};

// The sections laid end to end from step 0.
std::vector<SectionSpan> timeline(const MapMusic& music);

}  // namespace bw::mapgen
