/*
 * Checks how score text becomes a Score, and the timing and pitch arithmetic that songs and maps
 * are built on. Good texts are parsed and the result inspected field by field; broken ones run
 * through one parameterised test that looks for a given piece of the error message. The grid and
 * theory tests call their classes directly, with values that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestScores.h"
#include "score/BeatGrid.h"
#include "score/MusicTheory.h"
#include "score/ScoreParser.h"

namespace songsmith {
namespace {

TEST(SongsmithScore, ReadsTheWholeScore) {
    std::string error;
    auto score = ScoreParser::parse(test::shortScore(), error);
    ASSERT_TRUE(score) << error;
    EXPECT_EQ(score->title, "Test Tune");
    // Pitch classes count semitones up from C, so A is 9.
    EXPECT_EQ(score->rootPitchClass, 9);
    EXPECT_EQ(score->scale, (std::vector<int>{0, 2, 3, 5, 7, 8, 10}));
    ASSERT_EQ(score->sections.size(), 4u);
    EXPECT_EQ(score->sections[2].kind, SectionKind::Drop);
    EXPECT_TRUE(score->sections[2].fx.count("duck"));
    EXPECT_EQ(score->totalBars(), 9);
    const Pattern* back = score->pattern("back");
    // The lookup gives a pointer that is null for an unknown name, so it is asserted before its
    // steps are read.
    ASSERT_TRUE(back);
    // Steps count from 0 in sixteenths, so step 4 falls on the second beat and step 15 is the last
    // of a bar.
    EXPECT_EQ(back->steps[4].kind, Step::Hit);
    EXPECT_EQ(back->steps[15].hits, 2);  // "r": a two-strike roll
    const Pattern* bass = score->pattern("bassA");
    ASSERT_TRUE(bass);
    EXPECT_EQ(bass->steps[3].kind, Step::Hold);
    EXPECT_EQ(bass->steps[4].degree, 4);
    EXPECT_EQ(score->pattern("padc")->steps[0].chordSize, 4);
    EXPECT_EQ(score->pattern("hook")->steps.size(), 32u);  // a generated two-bar melody
}

TEST(SongsmithScore, SharpsAreNotComments) {
    std::string error;
    // A "#" inside a word belongs to the note name, while one that starts a word opens a comment.
    // The three key statements also show that the last one wins: F# minor, then the key inside
    // shortScore, then F# dorian, whose root is 6.
    std::string text = "key F# minor # a comment\n#a whole line\n" + test::shortScore() + "\nkey F# dorian #tail\n";
    auto score = ScoreParser::parse(text, error);
    ASSERT_TRUE(score) << error;
    EXPECT_EQ(score->rootPitchClass, 6);
    EXPECT_EQ(score->scale, *MusicTheory::scale("dorian"));
}

TEST(SongsmithScore, GeneratedMelodiesFollowTheSeed) {
    std::string error;
    auto a = ScoreParser::parse(test::shortScore(5), error), b = ScoreParser::parse(test::shortScore(5), error),
         c = ScoreParser::parse(test::shortScore(6), error);
    auto degrees = [](const Score& s) {
        std::vector<int> d;
        // Steps that are not notes become -99, so the comparison covers where the notes fall as
        // well as their degrees.
        for (const Step& st : s.pattern("hook")->steps) d.push_back(st.kind == Step::Note ? st.degree : -99);
        return d;
    };
    EXPECT_EQ(degrees(*a), degrees(*b));
    EXPECT_NE(degrees(*a), degrees(*c));
}

// One faulty text and a piece of the message that parsing it must produce.
struct BrokenScore {
    const char* text;
    const char* message;  // part of the error
};

// GoogleTest finds this by the type's namespace and uses it to print a case; without it a failing
// case would be shown as raw bytes.
void PrintTo(const BrokenScore& b, std::ostream* os) { *os << b.message; }

class SongsmithScoreErrors : public ::testing::TestWithParam<BrokenScore> {};

TEST_P(SongsmithScoreErrors, NameTheLineAndTheMistake) {
    std::string error;
    // A faulty text must give no score at all, not a partly filled one.
    EXPECT_FALSE(ScoreParser::parse(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SongsmithScoreErrors,
    ::testing::Values(BrokenScore{"bpm 120\ntempo 3\n", "line 2: unknown statement 'tempo'"},
                      BrokenScore{"synth a saw cutof=300\n", "line 1: 'a' has no setting 'cutof'"},
                      BrokenScore{"synth a wobble\n", "unknown waveform 'wobble'"},
                      BrokenScore{"drum k kick\npattern p k x...x...\n", "line 2: pattern 'p' has 8 steps"},
                      BrokenScore{"drum k kick\npattern p k x..y............\n", "drum step 'y'"},
                      BrokenScore{"pattern p nobody 0 . . .\n", "no instrument named 'nobody'"},
                      BrokenScore{"synth a saw\npattern p a 0 . z . . . . . . . . . . . . .\n",
                                  "'z' is not a whole number"},
                      BrokenScore{"key H minor\n", "unknown note 'H'"},
                      BrokenScore{"key A bluesy\n", "unknown scale 'bluesy'"},
                      BrokenScore{"chords c 1 8\n", "chord degrees are 1 to 7"},
                      BrokenScore{"chords c 1\nsection drop 0 chords=c\n", "a section has 1 to 64 bars"},
                      BrokenScore{"chords c 1\nsection drop 2 chords=c fx=wobble\n", "unknown effect 'wobble'"},
                      BrokenScore{"chords c 1\nsection drop 2 chords=c play=ghost\n", "no pattern named 'ghost'"},
                      BrokenScore{"section drop 2 chords=none\n", "no chords named 'none'"},
                      BrokenScore{"bpm fast\n", "'fast' is not a number"},
                      BrokenScore{"title Nothing\n", "the score has no sections"}));

TEST(SongsmithBeatGrid, EveryGridTimeIsExactInAFloat) {
    // Whatever the tempo asked for, a sixteenth is a whole number of 1/16 ms, so
    // map times survive the trip through the game's 32-bit floats unchanged.
    for (double bpm : {90.0, 110.0, 124.0, 128.0, 152.0, 174.0}) {
        BeatGrid grid(bpm);
        // Fitting the step to 1/16 ms shifts the tempo slightly. At 174 BPM a sixteenth is 86.207
        // ms; the nearest fit, 86.1875 ms, is 174.04 BPM, inside the allowed 0.087.
        EXPECT_NEAR(grid.bpm(), bpm, bpm * 0.0005) << bpm;
        for (int64_t step : {0, 1, 7, 64, 999, 4096}) {
            double ms = grid.stepTimeMs(step);
            EXPECT_EQ(ms * 16, std::floor(ms * 16)) << bpm << " step " << step;
            // A float holds 24 significant bits, so multiples of 1/16 ms are exact up to 2^24 / 16
            // = 1,048,576 ms, about 17 minutes. The longest time tried here, step 4096 at 90 BPM,
            // is about 683,000 ms.
            EXPECT_EQ(static_cast<double>(static_cast<float>(ms)), ms) << bpm << " step " << step;
        }
        EXPECT_DOUBLE_EQ(grid.beatMs(), 4 * grid.stepMs());
    }
}

TEST(SongsmithBeatGrid, SwingDelaysOnlyOddSixteenths) {
    BeatGrid straight(120), swung(120, 0.5);
    EXPECT_EQ(straight.stepFrame(2), swung.stepFrame(2));
    EXPECT_EQ(straight.stepFrame(8), swung.stepFrame(8));
    // 120 BPM: a sixteenth is 125 ms; half of it is 62.5 ms, 2756 frames.
    EXPECT_EQ(swung.stepFrame(3) - straight.stepFrame(3), 2756u);
}

TEST(SongsmithMusicTheory, ScaleStepsWrapIntoOctaves) {
    const std::vector<int> minor = *MusicTheory::scale("minor");
    EXPECT_EQ(MusicTheory::midiOf(57, minor, 0), 57);
    EXPECT_EQ(MusicTheory::midiOf(57, minor, 2), 60);
    EXPECT_EQ(MusicTheory::midiOf(57, minor, 7), 69);
    // Negative degrees must round down to the octave below, not towards zero. Degree -1 is the
    // seventh note one octave down: 57 - 12 + 10 = 55. Degree -8 is the same note another octave
    // lower: 57 - 24 + 10 = 43.
    EXPECT_EQ(MusicTheory::midiOf(57, minor, -1), 55);
    EXPECT_EQ(MusicTheory::midiOf(57, minor, -8), 43);
    EXPECT_NEAR(MusicTheory::frequency(69), 440.0, 1e-9);
    EXPECT_EQ(MusicTheory::pitchClass("Bb"), 10);
    EXPECT_EQ(MusicTheory::pitchClass("C#"), 1);
    // One accidental is accepted and a second gives no value.
    EXPECT_FALSE(MusicTheory::pitchClass("C##"));
}

}  // namespace
}  // namespace songsmith
