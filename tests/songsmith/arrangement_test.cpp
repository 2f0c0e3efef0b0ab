// Arrangement inside a section: layers that come and go, fills and turnarounds at the
// ends of phrases, melodies that answer and vary themselves, and what the tool measures
// about a song's feel and loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "map/BeatMapGenerator.h"
#include "render/Dynamics.h"
#include "render/NoteSequencer.h"
#include "score/BeatGrid.h"
#include "score/Groove.h"
#include "score/MusicTheory.h"
#include "score/ScoreParser.h"

namespace songsmith {
namespace {

Score parsed(const std::string& text) {
    std::string error;
    auto s = ScoreParser::parse(text, error);
    EXPECT_TRUE(s) << error;
    return s ? *s : Score{};
}

// One drop of `bars` bars playing `play`, with `extra` section settings, over a small kit;
// `more` adds statements (melodies) after the kit's patterns.
std::string drop(int bars, const std::string& play, const std::string& extra = "", const std::string& more = "",
                 int seed = 3) {
    return "bpm 120\nkey C major\nseed " + std::to_string(seed) + R"(
drum kick  kick
drum snare snare
drum hat   hat
drum tom   tom
synth bass saw octave=2
synth lead square octave=5
chords c 1 4
pattern four  kick  x...x...x...x...
pattern back  snare ....x.......x...
pattern hats  hat   x.x.x.x.x.x.x.x.
pattern roots bass  0 _ _ _ 0 _ _ _ 0 _ _ _ 0 _ _ _
pattern tune  lead  0 . 2 . 4 . 2 . 0 . 2 . 4 . 7 .
)" + more + "section drop " +
           std::to_string(bars) + " chords=c play=" + play + " " + extra + "\n";
}

int barOf(const BeatGrid& grid, size_t frame) {
    int bar = 0;
    while (grid.stepFrame((bar + 1) * 16) <= frame) ++bar;
    return bar;
}

struct LayerCase {
    const char* word;
    std::vector<int> bars;  // 1-based bars of an 8-bar section the layer plays
};

TEST(SongsmithArrangement, LayersPlayOnlyInTheirBars) {
    const std::vector<LayerCase> cases = {
        {"tune", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"tune@5-8", {5, 6, 7, 8}},
        {"tune@6-", {6, 7, 8}},
        {"tune@-2", {1, 2}},
        {"tune@3", {3}},
        {"tune@1-2+7-8", {1, 2, 7, 8}},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.word);
        Score score = parsed(drop(8, std::string("four,") + c.word));
        BeatGrid grid(score.bpm);
        std::set<int> heard;
        for (const NoteEvent& n : NoteSequencer::build(score, grid).notes) heard.insert(barOf(grid, n.startFrame) + 1);
        EXPECT_EQ(std::vector<int>(heard.begin(), heard.end()), c.bars);
        EXPECT_EQ(score.sections[0].layersIn(c.bars.front() - 1), 2);
    }
}

TEST(SongsmithArrangement, BadLayersAndTurnsAreNamed) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {drop(8, "tune@0-3"), "bars '0-3' of 'tune' are not within the section's 8"},
        {drop(8, "tune@5-9"), "bars '5-9' of 'tune'"},
        {drop(8, "tune@6-4"), "bars '6-4'"},
        {drop(8, "tune@x"), "'x' is not a whole number"},
        {drop(8, "tune", "turn=ghost"), "no pattern named 'ghost' to turn around"},
        {drop(8, "four", "turn=four"), "a drum pattern cannot turn around"},
        {drop(8, "four", "phrase=0"), "a phrase has 1 to 16 bars"},
        {drop(8, "four", "", "melody m lead repeat=sideways\n"), "repeat is same, transpose, invert or seed"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(ScoreParser::parse(text, error)) << message;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(SongsmithArrangement, PhrasesEndInFillsOverAKeptKick) {
    for (bool phrased : {false, true}) {
        SCOPED_TRACE(phrased ? "phrase=4" : "no phrase");
        Score score = parsed(drop(8, "four,back,hats", phrased ? "phrase=4" : ""));
        BeatGrid grid(score.bpm);
        const int kick = 0, snare = 1, hat = 2, tom = 3;
        std::map<int, std::map<int, int>> strikes;  // instrument -> step of the song -> strikes
        for (const DrumHit& h : NoteSequencer::build(score, grid).hits) {
            int step = 0;
            while (grid.stepFrame(step + 1) <= h.frame) ++step;
            ++strikes[h.instrument][step];
        }
        for (int bar = 0; bar < 8; ++bar) {
            // Bar 4 ends a phrase with one beat of fill, bar 8 ends two phrases with two beats.
            int fill = !phrased ? 0 : bar == 3 ? 4 : bar == 7 ? 8 : 0;
            for (int s = bar * 16; s < bar * 16 + 16; ++s) {
                bool inFill = s % 16 >= 16 - fill;
                EXPECT_EQ(strikes[hat].count(s) > 0, !inFill && s % 2 == 0) << "step " << s;
                if (s % 4 == 0) {
                    EXPECT_EQ(strikes[kick][s], 1) << "step " << s;
                }
                if (!inFill) {
                    EXPECT_EQ(strikes[tom].count(s), 0u) << "step " << s;
                }
            }
            int fillStrikes = 0;
            for (int s = bar * 16 + 16 - fill; s < bar * 16 + 16; ++s)
                fillStrikes += strikes[snare][s] + strikes[tom][s];
            EXPECT_GE(fillStrikes, fill / 2) << "bar " << bar + 1;
        }
    }
}

TEST(SongsmithArrangement, NoFillWithoutDrumsToFillIn) {
    // The drums rest in bars 3-4: the phrase ends without a fill; bar 8 still has one.
    Score score = parsed(drop(8, "four@1-2+5-8,roots", "phrase=4"));
    BeatGrid grid(score.bpm);
    std::set<int> snareBars;
    for (const DrumHit& h : NoteSequencer::build(score, grid).hits)
        if (h.instrument == 1 || h.instrument == 3) snareBars.insert(barOf(grid, h.frame) + 1);
    EXPECT_EQ(snareBars, (std::set<int>{8}));
}

TEST(SongsmithArrangement, TurnaroundsWalkToTheNextChord) {
    Score score = parsed(drop(8, "roots", "phrase=4 turn=roots"));
    BeatGrid grid(score.bpm);
    const int root = 12 * 3 + 0;  // bass octave 2, C
    std::map<int, std::vector<int>> barNotes;
    for (const NoteEvent& n : NoteSequencer::build(score, grid).notes)
        barNotes[barOf(grid, n.startFrame)].push_back(static_cast<int>(std::lround(n.midi)));
    for (int bar = 0; bar < 8; ++bar) {
        SCOPED_TRACE("bar " + std::to_string(bar + 1));
        int chord = bar % 2 == 0 ? 0 : 3;  // chords 1 4
        int next = bar % 2 == 0 ? 3 : 0;
        std::vector<int>& notes = barNotes[bar];
        ASSERT_GE(notes.size(), 4u);
        EXPECT_EQ(notes[0], MusicTheory::midiOf(root, score.scale, chord));
        if (bar != 3 && bar != 7) {
            EXPECT_EQ(notes.size(), 4u);
            continue;
        }
        // Two eighths on the last beat stepping into the next chord's root, from above or below.
        ASSERT_EQ(notes.size(), 5u);
        int toNext = next - chord > 3 ? next - chord - 7 : next - chord;
        bool walks = false;
        for (int side : {1, -1})
            walks = walks || (notes[3] == MusicTheory::midiOf(root, score.scale, chord + toNext + 2 * side) &&
                              notes[4] == MusicTheory::midiOf(root, score.scale, chord + toNext + side));
        EXPECT_TRUE(walks) << notes[3] << " " << notes[4];
    }
}

TEST(SongsmithArrangement, MelodiesAnswerThemselves) {
    for (int seed : {1, 2, 3, 4, 5}) {
        Score score = parsed(drop(4, "m", "", "melody m lead bars=4 density=0.5 answer=on\n", seed));
        const std::vector<Step>& steps = score.pattern("m")->steps;
        ASSERT_EQ(steps.size(), 64u);
        // The response opens like the call, the call stays open and the response comes home.
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(steps[32 + i].kind, steps[i].kind) << "seed " << seed << " step " << i;
            EXPECT_EQ(steps[32 + i].degree, steps[i].degree) << "seed " << seed << " step " << i;
        }
        // Each half lands on its last beat: the call on an open note, the response on the root.
        ASSERT_EQ(steps[28].kind, Step::Note) << "seed " << seed;
        EXPECT_NE(steps[28].degree, 0) << "seed " << seed;
        ASSERT_EQ(steps[60].kind, Step::Note) << "seed " << seed;
        EXPECT_EQ(steps[60].degree, 0) << "seed " << seed;
    }
}

TEST(SongsmithArrangement, RepeatsAreTransposedOrTurnedOver) {
    for (const char* repeat : {"same", "transpose", "invert"}) {
        SCOPED_TRACE(repeat);
        Score score = parsed(drop(2, "m", "", std::string("melody m lead bars=1 density=0.6 repeat=") + repeat + "\n"));
        const Pattern& p = *score.pattern("m");
        BeatGrid grid(score.bpm);
        std::vector<double> first, second;
        for (const NoteEvent& n : NoteSequencer::build(score, grid).notes)
            (barOf(grid, n.startFrame) == 0 ? first : second).push_back(n.midi);
        ASSERT_EQ(first.size(), second.size());
        ASSERT_GE(first.size(), 2u);
        int pivot = -99;
        std::vector<int> degrees;
        for (const Step& st : p.steps)
            if (st.kind == Step::Note) {
                if (pivot == -99) pivot = st.degree;
                degrees.push_back(st.degree);
            }
        const int root = 12 * 6;  // lead octave 5, C; chords 1 4: bar 2 sits on the fourth degree
        for (size_t i = 0; i < degrees.size(); ++i) {
            int d = degrees[i];
            int want = std::string(repeat) == "transpose" ? d + p.transpose
                       : std::string(repeat) == "invert"  ? 2 * pivot - d
                                                          : d;
            EXPECT_EQ(second[i], MusicTheory::midiOf(root, score.scale, 3 + want)) << "note " << i;
        }
        if (std::string(repeat) == "transpose") {
            EXPECT_NE(p.transpose, 0);
        }
    }
}

struct GrooveCase {
    const char* name;
    std::string head;  // bpm and swing
    const char* kick;
    const char* snare;
};

TEST(SongsmithArrangement, NamesTheGroove) {
    const std::vector<GrooveCase> cases = {
        {"four-on-the-floor", "bpm 124\n", "x...x...x...x...", "....x.......x..."},
        {"half-time", "bpm 140\n", "x.........x.....", "........x......."},
        {"breakbeat", "bpm 100\n", "x.x.......x..x..", "....x.......x..."},
        {"drum and bass", "bpm 170\n", "x.........x.....", "....x.......x..."},
        {"shuffle", "bpm 108\nswing 0.33\n", "x...x...x...x...", "....x.......x..."},
    };
    for (const GrooveCase& c : cases) {
        Score score = parsed(c.head + "drum k kick\ndrum s snare\nchords c 1\npattern kk k " + c.kick +
                             "\npattern ss s " + c.snare + "\nsection drop 2 chords=c play=kk,ss\n");
        EXPECT_EQ(Groove::of(score), c.name);
    }
    Score calm = parsed("drum k kick\nchords c 1\npattern kk k x...x...x...x...\nsection intro 2 chords=c play=kk\n");
    EXPECT_EQ(Groove::of(calm), "none");
}

TEST(SongsmithArrangement, DrumPatternSetsTellSongsApart) {
    Score a = parsed(drop(4, "four,back,hats")), same = parsed(drop(4, "hats,back,four@1-2"));
    Score other = parsed(drop(4, "four,back"));
    EXPECT_EQ(Groove::drumPatterns(a), Groove::drumPatterns(same));
    EXPECT_NE(Groove::drumPatterns(a), Groove::drumPatterns(other));
    EXPECT_EQ(Groove::drumPatterns(a).size(), 3u);
}

TEST(SongsmithArrangement, FlatStretchesAreCountedInsideDropsOnly) {
    Score score = parsed(
        "drum k kick\nchords c 1\npattern kk k x...x...x...x...\n"
        "section intro 4 chords=c play=kk\nsection drop 12 chords=c play=kk\n"
        "section drop 6 chords=c play=kk\n");
    struct Case {
        std::vector<double> dropLevels;  // 18 bars of the two drops
        int flat;
    };
    std::vector<double> flat18(18, -12);
    std::vector<double> dips = flat18;
    // Bars 5 and 10 of the first drop break its runs; the second drop's six flat bars are
    // the longest, and do not join the first drop's last two.
    dips[4] = dips[9] = -15;
    std::vector<double> drift = flat18;
    for (int i = 0; i < 12; ++i) drift[i] = -12 + 0.3 * i;  // a slow climb: 2 dB takes 7 bars
    std::vector<double> justInside = flat18;
    for (int i = 0; i < 12; ++i) justInside[i] = i % 2 ? -13 : -11.05;
    for (const Case& c : {Case{flat18, 12}, Case{dips, 6}, Case{drift, 7}, Case{justInside, 12}}) {
        std::vector<double> levels(4, -40);  // the intro never counts, however flat
        levels.insert(levels.end(), c.dropLevels.begin(), c.dropLevels.end());
        EXPECT_EQ(Dynamics::longestFlatDropRun(score, levels), c.flat);
    }
}

TEST(SongsmithArrangement, BarLevelsMeasureTheMix) {
    Score score = parsed(
        "bpm 120\ndrum k kick\nchords c 1\npattern kk k x...x...x...x...\n"
        "section drop 3 chords=c play=kk\n");
    BeatGrid grid(score.bpm);
    StereoBuffer mix(grid.stepFrame(48));
    // Bar 1 a square wave at 0.5 (-6 dB), bar 2 at 0.05 (-26 dB), bar 3 silent.
    for (size_t i = 0; i < mix.frames(); ++i) {
        float a = i < grid.stepFrame(16) ? 0.5f : i < grid.stepFrame(32) ? 0.05f : 0.0f;
        mix.left[i] = mix.right[i] = (i / 50) % 2 ? a : -a;
    }
    std::vector<double> levels = Dynamics::barLevelsDb(score, mix);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_NEAR(levels[0], -6.02, 0.01);
    EXPECT_NEAR(levels[1], -26.02, 0.01);
    EXPECT_EQ(levels[2], -120);
}

int rowsIn(const BeatMap& map, double fromMs, double toMs) {
    std::set<double> times;
    for (const MapElement& e : map)
        if ((e.is(Kind::Standard) || e.is(Kind::Move)) && e.timeMs >= fromMs && e.timeMs < toMs) times.insert(e.timeMs);
    return static_cast<int>(times.size());
}

TEST(SongsmithArrangement, MapsFollowTheMusicsEnergy) {
    // Bars 1-8 thin (kick and bass), 9-16 full: the harder maps ride the full half at four rows a bar.
    std::string text = drop(16, "four,roots,back@9-16,hats@9-16,tune@9-16");
    text.replace(text.find("section drop"), 0, "section intro 4 chords=c play=roots\n");
    text += "section outro 2 chords=c play=roots\n";
    Score score = parsed(text);
    BeatGrid grid(score.bpm);
    const double bar = grid.beatMs() * 4, dropStart = 4 * bar;
    for (int d : {1, 2, 3}) {
        SCOPED_TRACE("difficulty " + std::to_string(d));
        BeatMap map = BeatMapGenerator::generate(score, d);
        int thin = rowsIn(map, dropStart, dropStart + 8 * bar),
            full = rowsIn(map, dropStart + 8 * bar, dropStart + 16 * bar);
        if (d == 1) {
            // A row every two beats, energy or not.
            EXPECT_EQ(thin, 16);
            EXPECT_EQ(full, 16);
        } else {
            EXPECT_EQ(thin, 16);
            EXPECT_EQ(full, 32) << "four rows a bar where everything plays";
        }
    }
    // The gentlest map still asks for about a row every two beats over the whole song.
    BeatMap easy = BeatMapGenerator::generate(score, 1);
    double beats = score.totalBars() * 4;
    EXPECT_GE(rowsIn(easy, 0, 1e9) / beats, 0.4);
    EXPECT_LE(rowsIn(easy, 0, 1e9) / beats, 0.55);
}

}  // namespace
}  // namespace songsmith
