/*
 * Builds maps from synthetic beat analyses through beats::makeAnalysedMap and checks the resulting
 * JSON. Most tests take an analysis from songs() or analysis(), turn it into a parsed BeatMap with
 * mapOf, and then measure where blocks, hazards and jumps land against the beats and bar starts
 * that went in. Others hand the JSON straight to the validator or the game's own song parser. The
 * last tests cover audio that ends early and input that must be refused with a readable error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "SyntheticAnalysis.h"
#include "audio/beats/AnalysedMap.h"
#include "config/SongEntity.h"
#include "mapgen/BeatMapJson.h"
#include "mapgen/BeatMapValidator.h"

namespace bw::mapgen {
namespace {

using test::analysis;
using test::audioSeconds;

struct Song {
    const char* name;
    beats::BeatAnalysis analysis;
};

// The order matters: other tests pick entries by index, [0] for the seed check and [1] for the
// quiet, loud, quiet comparison, whose bar numbers 16 and 40 come from the part lengths here. In
// DriftingTempo the beat shrinks by 0.4 ms each time, from 520 ms to about 456 ms over its 160
// beats.
std::vector<Song> songs() {
    return {
        {"Steady120WithSections", analysis({{8, 0.4}, {8, 0.6}, {16, 1.0}, {8, 0.35}, {16, 0.95}, {8, 0.3}})},
        {"QuietLoudQuiet", analysis({{16, 0.2}, {24, 1.0}, {16, 0.2}})},
        {"DriftingTempo", analysis({{8, 0.5}, {24, 1.0}, {8, 0.4}}, 0.52, 1.3, -0.0004)},
        {"OneLoudPart", analysis({{32, 1.0}}, 0.4)},
    };
}

// Goes through the JSON text instead of any in-memory form, so every test using it also checks
// that the output parses without problems and that the reported element count is true. A failed
// read counts as -1, which can't match a real count, and yields an empty map so that the caller
// can carry on.
BeatMap mapOf(const beats::BeatAnalysis& a, int difficulty, uint64_t seed = 7) {
    beats::AnalysedMap out;
    std::string error;
    EXPECT_TRUE(beats::makeAnalysedMap(a, audioSeconds(a), difficulty, seed, out, &error)) << error;
    std::vector<std::string> problems;
    std::optional<BeatMap> map = BeatMapJson::read(out.json, problems);
    EXPECT_TRUE(map && problems.empty());
    EXPECT_EQ(map ? static_cast<int>(map->size()) : -1, out.elements);
    return map.value_or(BeatMap{});
}

bool isBlock(const MapElement& e) { return e.is(Kind::Standard) || e.is(Kind::Move); }

// Distance from `ms` to the nearest of `times` (seconds).
double offBy(double ms, const std::vector<double>& times) {
    // With no times to compare, the result stays at 1e9 ms, so a check for being near a beat fails
    // instead of passing by accident.
    double best = 1e9;
    for (double t : times) best = std::min(best, std::abs(t * 1000.0 - ms));
    return best;
}

TEST(AnalysedMap, EveryDifficultyPassesTheValidatorAndTheGameReadsIt) {
    for (const Song& song : songs())
        for (int difficulty : {1, 2, 3}) {
            SCOPED_TRACE(std::string(song.name) + " at difficulty " + std::to_string(difficulty));
            beats::AnalysedMap out;
            std::string error;
            ASSERT_TRUE(beats::makeAnalysedMap(song.analysis, audioSeconds(song.analysis), difficulty, 3, out, &error))
                << error;
            // No hazard in the first six seconds, the finish before the audio ends.
            ValidationOptions options{6000, audioSeconds(song.analysis) * 1000};
            std::vector<std::string> problems = BeatMapValidator::validateText(out.json, options);
            // The message after << is evaluated only when the expectation fails, so front() is
            // never called on an empty list.
            EXPECT_TRUE(problems.empty()) << problems.front();
            SongDataList loaded = SongEntity::parseSongText(out.json);
            ASSERT_EQ(static_cast<int>(loaded.size()), out.elements);
            EXPECT_GT(out.elements, 40);
            for (const auto& e : loaded) EXPECT_EQ(e->malformed, nullptr) << "element " << e->Index;
        }
}

TEST(AnalysedMap, SlowAndFastMusicBothMapFairly) {
    // These beat lengths are 240, 200, 60 and 40 BPM.
    for (double beat : {0.25, 0.3, 1.0, 1.5}) {
        // Drops of hits between the beats, so the top difficulty is as busy as it gets.
        beats::BeatAnalysis a = analysis({{8, 0.3}, {8, 0.6}, {16, 1.0}, {8, 0.3}, {16, 1.0}, {8, 0.2}}, beat, 0.2);
        // One and a half beats into the bar is halfway between its second and third beats. Every
        // bar gets such a hit, the quiet ones included.
        for (double bar : a.barStarts) a.offbeatOnsets.push_back(bar + beat * 1.5);
        for (int difficulty : {1, 2, 3}) {
            beats::AnalysedMap out;
            std::string error;
            ASSERT_TRUE(beats::makeAnalysedMap(a, audioSeconds(a), difficulty, 5, out, &error))
                << beat << " s beats, difficulty " << difficulty << ": " << error;
            std::vector<std::string> problems =
                BeatMapValidator::validateText(out.json, {6000, audioSeconds(a) * 1000});
            EXPECT_TRUE(problems.empty()) << beat << " s beats, difficulty " << difficulty << ": " << problems.front();
        }
    }
}

TEST(AnalysedMap, BlocksFallOnTheTrackedBeats) {
    for (const Song& song : songs())
        for (int difficulty : {1, 2}) {
            // Difficulty 3 is left out because it may also put blocks on hits between the beats,
            // as the next test shows. The 0.1 ms tolerance allows for rounding of the stored
            // times, but not for a block on a neighbouring subdivision.
            for (const MapElement& e : mapOf(song.analysis, difficulty))
                if (isBlock(e)) {
                    EXPECT_LT(offBy(e.timeMs, song.analysis.beats), 0.1)
                        << song.name << " difficulty " << difficulty << ": block " << e.index << " at " << e.timeMs;
                }
        }
}

TEST(AnalysedMap, TheTopDifficultyAlsoPlaysStrongHitsBetweenTheBeats) {
    // At 0.5 s a beat a bar lasts 2 s, and the loud part covers bars 8 to 23. The onsets go into
    // bars 9 to 22, fourteen in all; bar 9 starts at 18.5 s, so its onset is at 19.25 s, between
    // the beats at 19.0 and 19.5 s.
    beats::BeatAnalysis a = analysis({{8, 0.3}, {16, 1.0}, {8, 0.3}});
    // A hit halfway through the second beat of every bar of the loud part.
    for (int bar = 9; bar < 23; ++bar) a.offbeatOnsets.push_back(a.barStarts[bar] + 0.75);
    // Counts blocks, not distinct onsets: two blocks side by side on one onset add two.
    auto onOnset = [&](const BeatMap& map) {
        int n = 0;
        for (const MapElement& e : map) n += isBlock(e) && offBy(e.timeMs, a.offbeatOnsets) < 0.1;
        return n;
    };
    EXPECT_EQ(onOnset(mapOf(a, 1)), 0);
    EXPECT_EQ(onOnset(mapOf(a, 2)), 0);
    EXPECT_GE(onOnset(mapOf(a, 3)), 10);
    // Coins and stars must stay off the onsets even at the difficulty that puts blocks there.
    for (const MapElement& e : mapOf(a, 3))
        if (e.is(Kind::Coin) || e.is(Kind::Star)) EXPECT_GT(offBy(e.timeMs, a.offbeatOnsets), 1) << e.index;
}

TEST(AnalysedMap, BusierAtTheTopDifficultyAndInTheLoudParts) {
    for (const Song& song : songs()) {
        auto blocks = [&](int difficulty) {
            BeatMap map = mapOf(song.analysis, difficulty);
            return std::count_if(map.begin(), map.end(), isBlock);
        };
        // Only the step from the lowest to the top difficulty has to add blocks; the middle one
        // may equal the lowest.
        EXPECT_GT(blocks(3), blocks(1)) << song.name;
        EXPECT_GE(blocks(2), blocks(1)) << song.name;
    }
    // Quiet, loud, quiet: the loud part carries more rows a bar and all the hazards.
    const beats::BeatAnalysis a = songs()[1].analysis;
    // Bars 16 to 39 are the loud part, from 32.5 s up to but not including 80.5 s.
    const double loudFrom = a.barStarts[16] * 1000, loudTo = a.barStarts[40] * 1000;
    for (int difficulty : {1, 2, 3}) {
        int loudRows = 0, quietRows = 0;
        double lastMs = -1;
        for (const MapElement& e : mapOf(a, difficulty)) {
            bool loud = e.timeMs >= loudFrom && e.timeMs < loudTo;
            if (isHazard(e.kind())) EXPECT_TRUE(loud) << "difficulty " << difficulty << ": hazard " << e.index;
            // Blocks sharing a time form one row, so only the first of them counts. This relies on
            // the map being in time order. lastMs moves on blocks alone, so a coin between two
            // blocks of a row doesn't split it, and its start of -1 lets a block at 0 ms count.
            if (isBlock(e) && e.timeMs != lastMs) (loud ? loudRows : quietRows) += 1;
            if (isBlock(e)) lastMs = e.timeMs;
        }
        // Divides by the bars of each loudness, 24 loud and 16 + 16 quiet, because the raw totals
        // cover different lengths of music.
        EXPECT_GT(loudRows / 24.0, quietRows / 32.0) << "difficulty " << difficulty;
    }
}

TEST(AnalysedMap, ASectionRisingIntoADropPlaysAsItsBuild) {
    // Quiet, rising, loud: every block of the rising part slides, and it ends on the ramp into the drop.
    beats::BeatAnalysis a = analysis({{8, 0.3}, {8, 0.6}, {16, 1.0}, {8, 0.3}});
    // The rising part is bars 8 to 15, from 16.5 s, and the drop comes at bar 16, at 32.5 s. The
    // ramp is expected one bar earlier, at 30.5 s, so the slides are looked for in the seven bars
    // before it.
    const double buildFrom = a.barStarts[8] * 1000, rampMs = a.barStarts[15] * 1000;
    for (int difficulty : {1, 2, 3}) {
        int jumps = 0, slides = 0;
        for (const MapElement& e : mapOf(a, difficulty)) {
            if (e.is(Kind::Jump)) {
                ++jumps;
                EXPECT_NEAR(e.timeMs, rampMs, 0.1);
            }
            if (isBlock(e) && e.timeMs >= buildFrom && e.timeMs < rampMs) {
                EXPECT_TRUE(e.is(Kind::Move)) << "difficulty " << difficulty << ": " << e.index;
                ++slides;
            }
        }
        EXPECT_EQ(jumps, 1) << "difficulty " << difficulty;
        EXPECT_GE(slides, 6) << "difficulty " << difficulty;
    }
}

TEST(AnalysedMap, TheSameInputGivesTheSameBytes) {
    const beats::BeatAnalysis a = songs()[0].analysis;
    auto json = [&](uint64_t seed) {
        beats::AnalysedMap out;
        EXPECT_TRUE(beats::makeAnalysedMap(a, audioSeconds(a), 2, seed, out, nullptr));
        return out.json;
    };
    // Comparing whole JSON strings catches any unseeded randomness or unstable ordering; the
    // second check proves that the seed is really used.
    EXPECT_EQ(json(42), json(42));
    EXPECT_NE(json(42), json(43));
}

TEST(AnalysedMap, TheFinishComesBeforeTheAudioEnds) {
    // The audio stops in the middle of the analysed beats (a cut-off file).
    beats::BeatAnalysis a = analysis({{8, 0.5}, {32, 1.0}});
    // The analysed beats run on to 80 s, twice the audio length, so the map has to be cut by the
    // audio and not by the last beat. The finish must then come at 39 s or sooner.
    const double audio = 40.0;
    beats::AnalysedMap out;
    ASSERT_TRUE(beats::makeAnalysedMap(a, audio, 3, 1, out, nullptr));
    std::vector<std::string> problems;
    BeatMap map = *BeatMapJson::read(out.json, problems);
    EXPECT_LE(map.back().timeMs + 1000, audio * 1000);
    EXPECT_TRUE(BeatMapValidator::validate(map, {0, audio * 1000}).empty());
}

TEST(AnalysedMap, MusicThatCannotCarryAMapIsAClearError) {
    // Every fourth beat lost all through the song, and a long song with only a beat in three.
    auto keepOnly = [](beats::BeatAnalysis a, auto keep) {
        // Erasing from the back keeps i equal to the beat's original position, which is what the
        // keep rules are written for. Only beats are removed; bar starts and sections stay as they
        // were.
        for (size_t i = a.beats.size(); i-- > 0;)
            if (!keep(i)) a.beats.erase(a.beats.begin() + static_cast<std::ptrdiff_t>(i));
        return a;
    };
    // Losing every fourth beat leaves gaps of 0.5, 0.5 and 1 s, hence irregular. Keeping one in
    // three of 64 leaves 22 evenly spaced beats, so that case fails on their number instead.
    beats::BeatAnalysis holes = keepOnly(analysis({{32, 1.0}}), [](size_t i) { return i % 4 != 3; });
    beats::BeatAnalysis sparse = keepOnly(analysis({{16, 1.0}}), [](size_t i) { return i % 3 == 0; });
    beats::BeatAnalysis none;
    none.reason = "no steady pulse";
    struct Case {
        const char* name;
        beats::BeatAnalysis analysis;
        double audio;
        const char* says;
    };
    // NaN needs its own case because every ordered comparison with it is false, so a plain test
    // for a length of zero or less would let it through.
    const Case cases[] = {
        {"NoBeat", none, 60, "no beat found: no steady pulse"},
        {"FewBeats", analysis({{4, 1.0}}), 60, "too few beats"},
        {"NoBeatsAtAll",
         [] {
             beats::BeatAnalysis a;
             a.found = true;
             return a;
         }(),
         60, "too few beats"},
        {"BeatSparse", sparse, 60, "too few beats"},
        {"Irregular", holes, 60, "too irregular"},
        {"ShortAudio", analysis({{32, 1.0}}), 12, "too short"},
        {"NoAudio", analysis({{32, 1.0}}), 0, "no length"},
        {"NotANumber", analysis({{32, 1.0}}), std::nan(""), "no length"},
    };
    for (const Case& c : cases) {
        beats::AnalysedMap out;
        // A marker value shows that a refused analysis leaves the caller's output as it was. The
        // repeat call below checks that the error pointer may be null on failure too.
        out.json = "untouched";
        std::string error;
        EXPECT_FALSE(beats::makeAnalysedMap(c.analysis, c.audio, 2, 1, out, &error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(out.json, "untouched") << c.name;
        EXPECT_FALSE(beats::makeAnalysedMap(c.analysis, c.audio, 2, 1, out, nullptr)) << c.name;
    }
}

}  // namespace
}  // namespace bw::mapgen
