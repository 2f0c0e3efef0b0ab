#include "audio/beats/AnalysedMap.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

#include "mapgen/BeatMapJson.h"
#include "mapgen/BeatMapValidator.h"
#include "mapgen/MapGenerator.h"
#include "mapgen/Rng.h"
#include "mapgen/TrackedGrid.h"

namespace bw::beats {

namespace {

namespace mg = bw::mapgen;

// Fewer beats than eight bars make no run worth playing.
constexpr size_t kMinBeats = 32;
constexpr int kMinBars = 8;
// A section shorter than this is folded into the one before: a build needs a bar for its ramp.
constexpr int kMinSectionBars = 2;
// The finish flag stands a second after the last element; half a second more keeps it
// clear of a decoder's or player's rounding at the very end of the file.
constexpr double kEndMarginMs = 1500.0;
// Beats further apart than this many typical beats are a hole in the tracking.
constexpr double kHoleBeats = 1.6;
// More holes than this share of the gaps and the beats do not describe the music.
constexpr double kMaxHoleShare = 0.1;
// Sections at least this loud (the loudest section is 1) may play as drops, the loudest
// first, while the drops fill at most kDropShare of the bars: a song that is loud all
// through still has its quieter stretches between the drops.
constexpr double kLoud = 0.75;
constexpr double kDropShare = 0.55;
// The energy of a middling section: what a loud section that is no drop plays at.
constexpr double kCalmEnergy = 0.55;
// The airplane stays a whole section: long enough to fly in and out, short enough not to drag on.
constexpr int kPortalMinBars = 8;
constexpr int kPortalMaxBars = 16;

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// The beats as strictly ascending finite times, in ms.
std::vector<double> cleanBeatsMs(const std::vector<double>& beats) {
    std::vector<double> out;
    for (double b : beats)
        if (std::isfinite(b) && b >= 0 && (out.empty() || b * 1000.0 > out.back())) out.push_back(b * 1000.0);
    return out;
}

double medianGap(const std::vector<double>& ms) {
    std::vector<double> gaps;
    for (size_t i = 1; i < ms.size(); ++i) gaps.push_back(ms[i] - ms[i - 1]);
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    return gaps[gaps.size() / 2];
}

struct SectionStart {
    int bar;
    double energy;
};

// Where the analysis's sections begin, in bars of the grid, each at least kMinSectionBars long.
std::vector<SectionStart> sectionStarts(const BeatAnalysis& a, const mg::TrackedGrid& grid, int bars) {
    std::vector<SectionStart> found;
    for (const SectionInfo& s : a.sections) {
        if (!std::isfinite(s.start) || !std::isfinite(s.energy)) continue;
        double step = static_cast<double>(grid.nearestStep(s.start * 1000.0));
        int bar = static_cast<int>(std::lround(step / 16.0));
        found.push_back({std::clamp(bar, 0, bars), std::clamp(s.energy, 0.0, 1.0)});
    }
    std::stable_sort(found.begin(), found.end(), [](auto& x, auto& y) { return x.bar < y.bar; });
    std::vector<SectionStart> out;
    for (const SectionStart& s : found) {
        if (out.empty()) {
            out.push_back({0, s.energy});
        } else if (s.bar - out.back().bar < kMinSectionBars) {
            // Too short to be a part of its own: the louder of the two speaks for both.
            out.back().energy = std::max(out.back().energy, s.energy);
        } else if (bars - s.bar >= kMinSectionBars) {
            out.push_back(s);
        }
    }
    if (out.empty()) out.push_back({0, 1.0});
    return out;
}

// Loud sections play as drops, a section rising into a drop as its build, the others as the
// intro, the breaks and the outro.
std::vector<mg::SectionKind> kindsOf(const std::vector<SectionStart>& s, int bars) {
    const size_t n = s.size();
    auto length = [&](size_t i) { return (i + 1 < n ? s[i + 1].bar : bars) - s[i].bar; };
    std::vector<size_t> loudest(n);
    std::iota(loudest.begin(), loudest.end(), size_t{0});
    std::stable_sort(loudest.begin(), loudest.end(), [&](size_t a, size_t b) { return s[a].energy > s[b].energy; });
    std::vector<bool> drop(n, false);
    int dropBars = 0;
    for (size_t i : loudest) {
        if (dropBars > 0 && (s[i].energy < kLoud || dropBars + length(i) > kDropShare * bars)) continue;
        drop[i] = true;
        dropBars += length(i);
    }
    std::vector<mg::SectionKind> out;
    for (size_t i = 0; i < n; ++i) {
        if (drop[i])
            out.push_back(mg::SectionKind::Drop);
        else if (i + 1 < n && drop[i + 1])
            out.push_back(mg::SectionKind::Build);
        else
            out.push_back(i == 0       ? mg::SectionKind::Intro
                          : i + 1 == n ? mg::SectionKind::Outro
                                       : mg::SectionKind::Break);
    }
    return out;
}

// The set pieces: a police chase in the first long drop from difficulty 2, the airplane
// with its lasers in the longest other drop that suits it at difficulty 3.
void addCues(std::vector<mg::MusicSection>& sections, int difficulty) {
    int police = -1, portal = -1;
    for (size_t i = 0; i < sections.size(); ++i) {
        const mg::MusicSection& s = sections[i];
        if (s.kind != mg::SectionKind::Drop || s.bars < 4) continue;
        if (police < 0) {
            police = static_cast<int>(i);
        } else if (s.bars >= kPortalMinBars && s.bars <= kPortalMaxBars &&
                   (portal < 0 || s.bars > sections[portal].bars)) {
            portal = static_cast<int>(i);
        }
    }
    if (difficulty >= 2 && police >= 0) sections[police].cues.insert("police");
    if (difficulty >= 3 && portal >= 0) sections[portal].cues.insert("portal");
}

// Everything the planner needs of an analysis, before the difficulty picks cues.
struct Music {
    std::optional<mg::TrackedGrid> grid;
    std::vector<SectionStart> starts;
    int bars = 0;
    std::vector<int> offbeatSteps;
    double calmSeconds = 0;
};

std::string prepare(const BeatAnalysis& a, double audioSeconds, Music& m) {
    if (!a.found) return "no beat found" + (a.reason.empty() ? std::string() : ": " + a.reason);
    if (!std::isfinite(audioSeconds) || audioSeconds <= 0) return "the audio has no length";
    std::vector<double> beats = cleanBeatsMs(a.beats);
    if (beats.size() < kMinBeats)
        return "too few beats for a map: " + std::to_string(beats.size()) + ", at least " + std::to_string(kMinBeats);
    const double typical = medianGap(beats);
    size_t holes = 0;
    for (size_t i = 1; i < beats.size(); ++i) holes += beats[i] - beats[i - 1] > typical * kHoleBeats;
    if (static_cast<double>(holes) > kMaxHoleShare * static_cast<double>(beats.size() - 1))
        return "the beats found are too irregular for a map: " + std::to_string(holes) + " gaps in " +
               std::to_string(beats.size()) + " beats";

    // Bars of four beats from the first bar start; the last bar must leave room for the finish.
    double firstBarMs = a.barStarts.empty() ? beats.front() : a.barStarts.front() * 1000.0;
    size_t first = static_cast<size_t>(
        std::min_element(beats.begin(), beats.end(),
                         [&](double x, double y) { return std::abs(x - firstBarMs) < std::abs(y - firstBarMs); }) -
        beats.begin());
    beats.erase(beats.begin(), beats.begin() + static_cast<std::ptrdiff_t>(first));
    const double lastStartMs = audioSeconds * 1000.0 - kEndMarginMs;
    int bars = 0;
    while (static_cast<size_t>(bars) * 4 < beats.size() && beats[static_cast<size_t>(bars) * 4] <= lastStartMs) ++bars;
    if (bars < kMinBars)
        return "the music is too short for a map: " + std::to_string(bars) + " bars, at least " +
               std::to_string(kMinBars);
    m.bars = bars;
    m.grid.emplace(std::move(beats));
    m.starts = sectionStarts(a, *m.grid, bars);

    // Hits on the off-beat eighths only: a row on every stray sixteenth would not read as the music.
    for (double onset : a.offbeatOnsets) {
        if (!std::isfinite(onset)) continue;
        int64_t step = m.grid->nearestStep(onset * 1000.0);
        if (step > 0 && step < static_cast<int64_t>(bars) * 16 && step % 4 == 2)
            m.offbeatSteps.push_back(static_cast<int>(step));
    }
    std::sort(m.offbeatSteps.begin(), m.offbeatSteps.end());
    // One a bar: more would leave no gap between rows for a hazard or a coin.
    auto sameBar = [](int x, int y) { return x / 16 == y / 16; };
    m.offbeatSteps.erase(std::unique(m.offbeatSteps.begin(), m.offbeatSteps.end(), sameBar), m.offbeatSteps.end());
    // A few quiet seconds to find the controls, longer in a long song.
    m.calmSeconds = std::clamp(audioSeconds * 0.1, 6.0, 15.0);
    return "";
}

// The planner's input at `difficulty`; `calm` plays every section as a calm one, without set
// pieces or hits between the beats.
mg::MapMusic musicFor(const Music& m, int difficulty, uint64_t seed, bool calm) {
    mg::MapMusic music;
    const std::vector<mg::SectionKind> kinds = kindsOf(m.starts, m.bars);
    for (size_t i = 0; i < m.starts.size(); ++i) {
        mg::MusicSection s;
        int end = i + 1 < m.starts.size() ? m.starts[i + 1].bar : m.bars;
        s.bars = end - m.starts[i].bar;
        s.kind = calm ? (i == 0 ? mg::SectionKind::Intro : mg::SectionKind::Outro) : kinds[i];
        // Outside the drops a section plays no busier than a middling one, however loud it is.
        double energy = s.kind == mg::SectionKind::Drop ? m.starts[i].energy
                                                        : std::min(m.starts[i].energy, kCalmEnergy);
        s.barEnergy.assign(static_cast<size_t>(s.bars), calm ? 0.0 : energy);
        if (!calm && s.kind == mg::SectionKind::Drop)
            for (int step : m.offbeatSteps)
                if (step >= m.starts[i].bar * 16 && step < end * 16) music.offbeatSteps.push_back(step);
        music.sections.push_back(std::move(s));
    }
    if (!calm) addCues(music.sections, difficulty);
    music.settings.calmSeconds = m.calmSeconds;
    music.seed = seed;
    music.grid = &*m.grid;
    return music;
}

}  // namespace

bool makeAnalysedMap(const BeatAnalysis& analysis, double audioSeconds, int difficulty, uint64_t seed, AnalysedMap& out,
                     std::string* error) {
    Music m;
    if (std::string why = prepare(analysis, audioSeconds, m); !why.empty()) return fail(error, why);
    difficulty = std::clamp(difficulty, 1, 3);
    const mg::ValidationOptions options{m.calmSeconds * 1000.0, audioSeconds * 1000.0};

    // The asked-for plan first, then the same with other draws, then calmer ones, down to a
    // plan with no hazards or set pieces at all.
    struct Attempt {
        int difficulty;
        uint64_t seed;
        bool calm;
    };
    std::vector<Attempt> attempts{{difficulty, seed, false}, {difficulty, mg::Rng::derive(seed, "again"), false}};
    for (int d = difficulty - 1; d >= 1; --d) attempts.push_back({d, seed, false});
    attempts.push_back({1, seed, true});

    std::string firstProblem;
    for (const Attempt& a : attempts) {
        mg::BeatMap map = mg::MapGenerator::generate(musicFor(m, a.difficulty, a.seed, a.calm), a.difficulty);
        std::vector<std::string> problems = mg::BeatMapValidator::validate(map, options);
        if (problems.empty()) {
            out.json = mg::BeatMapJson::write(map);
            out.elements = static_cast<int>(map.size());
            return true;
        }
        if (firstProblem.empty()) firstProblem = problems.front();
    }
    return fail(error, "no fair map could be made: " + firstProblem);
}

}  // namespace bw::beats
