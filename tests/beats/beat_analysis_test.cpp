// The beat analysis against signals whose beats are known: click tracks with
// noise, signals without a beat, and a shipped song against its beat map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "audio/beats/BeatAnalysis.h"
#include "platform/assets/JsonValue.h"

namespace bw::beats {
namespace {

constexpr int kRate = 44100;
constexpr double kTolerance = 0.07;  // seconds either side of a reference beat

// A click track: a short decaying 1 kHz burst on every beat from `first`, over white
// noise of amplitude `noise` (fixed seed, so every run hears the same signal).
std::vector<float> clicks(double bpm, double seconds, double first, float noise, std::vector<double>* times) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> u(-noise, noise);
    for (float& v : s) v = u(rng);
    for (double t = first; t < seconds - 0.05; t += 60.0 / bpm) {
        if (times) times->push_back(t);
        auto at = static_cast<size_t>(t * kRate);
        for (size_t i = 0; i < 0.02 * kRate && at + i < s.size(); ++i) {
            double x = static_cast<double>(i) / kRate;
            s[at + i] += static_cast<float>(0.8 * std::exp(-x / 0.004) * std::sin(2 * std::numbers::pi * 1000 * x));
        }
    }
    return s;
}

// F-measure of `found` against `reference` with each reference matched at most once.
double fMeasure(const std::vector<double>& found, const std::vector<double>& reference) {
    if (found.empty() || reference.empty()) return 0.0;
    std::vector<bool> used(reference.size(), false);
    size_t hits = 0;
    for (double t : found) {
        auto it = std::lower_bound(reference.begin(), reference.end(), t - kTolerance);
        for (; it != reference.end() && *it <= t + kTolerance; ++it) {
            size_t i = static_cast<size_t>(it - reference.begin());
            if (!used[i]) {
                used[i] = true;
                ++hits;
                break;
            }
        }
    }
    double p = static_cast<double>(hits) / found.size(), r = static_cast<double>(hits) / reference.size();
    return p + r > 0 ? 2 * p * r / (p + r) : 0.0;
}

struct ClickCase {
    double bpm;
    double expectedBpm;  // the octave the analysis must read
};

class ClickTrack : public ::testing::TestWithParam<ClickCase> {};

// 85 BPM reads as 85: pure clicks give no support to the doubled tempo, so the
// analysis does not invent beats between them to reach 90-170. 176 BPM is inside
// 70-180 but above 170, and every second click is a beat too: it reads as 88.
INSTANTIATE_TEST_SUITE_P(Tempi, ClickTrack,
                         ::testing::Values(ClickCase{120.0, 120.0}, ClickCase{85.0, 85.0}, ClickCase{150.0, 150.0},
                                           ClickCase{176.0, 88.0}));

TEST_P(ClickTrack, FindsTheTempoAndTheClicks) {
    std::vector<double> times;
    std::vector<float> s = clicks(GetParam().bpm, 30.0, 0.3, 0.05f, &times);
    BeatAnalysis a = analyseSamples(s.data(), s.size(), kRate);
    ASSERT_TRUE(a.found) << a.reason;
    EXPECT_NEAR(a.bpm, GetParam().expectedBpm, 0.01 * GetParam().expectedBpm);
    // At half the click rate every second click is a beat: the reference is the clicks
    // on the beats' side, the one that holds most of them.
    size_t step = static_cast<size_t>(std::lround(GetParam().bpm / GetParam().expectedBpm));
    double f = 0.0;
    for (size_t phase = 0; phase < step; ++phase) {
        std::vector<double> ref;
        for (size_t i = phase; i < times.size(); i += step) ref.push_back(times[i]);
        f = std::max(f, fMeasure(a.beats, ref));
    }
    std::printf("clicks %.0f BPM: tempo %.2f, confidence %.2f, F %.3f\n", GetParam().bpm, a.bpm, a.confidence, f);
    EXPECT_GE(f, 0.95);
    ASSERT_FALSE(a.barStarts.empty());
    EXPECT_EQ(a.sections.front().start, a.barStarts.front());
}

TEST(BeatAnalysis, NoTempoInSilenceOrNoise) {
    std::vector<float> silence(20 * kRate, 0.0f);
    BeatAnalysis a = analyseSamples(silence.data(), silence.size(), kRate);
    EXPECT_FALSE(a.found);
    EXPECT_EQ(a.reason, "silence");
    EXPECT_TRUE(a.beats.empty());

    std::vector<float> noise = clicks(120.0, 20.0, 100.0, 0.5f, nullptr);  // first click past the end
    BeatAnalysis n = analyseSamples(noise.data(), noise.size(), kRate);
    std::printf("white noise: confidence %.3f\n", n.confidence);
    EXPECT_FALSE(n.found);
    EXPECT_NE(n.reason.find("no regular beat"), std::string::npos) << n.reason;
}

TEST(BeatAnalysis, TooShortOrEmptyInputHasNoTempo) {
    std::vector<float> s = clicks(120.0, 1.0, 0.1, 0.0f, nullptr);
    EXPECT_FALSE(analyseSamples(s.data(), s.size(), kRate).found);
    EXPECT_FALSE(analyseSamples(nullptr, 0, kRate).found);
    EXPECT_FALSE(analyseSamples(s.data(), s.size(), 0).found);
}

// A louder second half is a new section, and it reads louder than the first.
TEST(BeatAnalysis, LoudnessStepStartsASection) {
    std::vector<float> s = clicks(120.0, 40.0, 0.3, 0.02f, nullptr);
    for (size_t i = 0; i < s.size() / 2; ++i) s[i] *= 0.25f;
    BeatAnalysis a = analyseSamples(s.data(), s.size(), kRate);
    ASSERT_TRUE(a.found) << a.reason;
    ASSERT_EQ(a.sections.size(), 2u);
    EXPECT_NEAR(a.sections[1].start, 20.0, 2.5);
    EXPECT_LT(a.sections[0].energy, 0.5);
    EXPECT_DOUBLE_EQ(a.sections[1].energy, 1.0);
}

// A kick (a decaying 60 Hz thump) on every beat and a quieter hi-hat (a burst of white
// noise, spread over the whole spectrum) on every "and": the beats are the kicks, though
// the hats reach many more frequencies.
TEST(BeatAnalysis, KicksAreTheBeatsNotTheOffbeatHats) {
    std::vector<float> s(static_cast<size_t>(30.0 * kRate), 0.0f);
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<double> kicks;
    for (double t = 0.3; t < 29.5; t += 0.5) {
        kicks.push_back(t);
        auto kick = static_cast<size_t>(t * kRate), hat = static_cast<size_t>((t + 0.25) * kRate);
        for (size_t i = 0; i < 0.15 * kRate; ++i) {
            double x = static_cast<double>(i) / kRate;
            s[kick + i] += static_cast<float>(0.8 * std::exp(-x / 0.05) * std::sin(2 * std::numbers::pi * 60 * x));
        }
        for (size_t i = 0; i < 0.03 * kRate; ++i)
            s[hat + i] += static_cast<float>(0.06 * std::exp(-static_cast<double>(i) / kRate / 0.01)) * u(rng);
    }
    BeatAnalysis a = analyseSamples(s.data(), s.size(), kRate);
    ASSERT_TRUE(a.found) << a.reason;
    EXPECT_NEAR(a.bpm, 120.0, 1.2);
    EXPECT_GE(fMeasure(a.beats, kicks), 0.95);
}

// A held chord of two sines (a root and its fifth, each of amplitude 0.1, so every chord
// is as loud as any other) added to `s`, moving to the next root of `roots` every bar of
// four beats at `bpm` from `first`; from `brightFrom` seconds the chords sound three
// octaves higher.
void addChords(std::vector<float>& s, double bpm, double first, const std::vector<double>& roots, double brightFrom) {
    double bar = 4 * 60.0 / bpm;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        long k = static_cast<long>(std::floor((t - first) / bar));
        double root = roots[static_cast<size_t>(((k % 4) + 4) % 4)] * (t >= brightFrom ? 8.0 : 1.0);
        double w = 2 * std::numbers::pi * root * t;
        s[i] += static_cast<float>(0.1 * (std::sin(w) + std::sin(1.5 * w)));
    }
}

// The bar starts where the chords change, even when the louder hits fall on the
// second and fourth beats (a backbeat) and every beat carries a click.
TEST(BeatAnalysis, BarsStartWhereTheChordsChange) {
    std::vector<double> beats;
    std::vector<float> s = clicks(120.0, 30.0, 0.3, 0.02f, &beats);
    std::vector<float> backbeat = clicks(60.0, 30.0, 0.8, 0.0f, nullptr);
    for (size_t i = 0; i < s.size(); ++i) s[i] += backbeat[i];
    addChords(s, 120.0, 0.3, {220.0, 247.0, 196.0, 262.0}, 1e9);
    BeatAnalysis a = analyseSamples(s.data(), s.size(), kRate);
    ASSERT_TRUE(a.found) << a.reason;
    ASSERT_GE(a.barStarts.size(), 10u);
    std::vector<double> changes;
    for (size_t i = 0; i < beats.size(); i += 4) changes.push_back(beats[i]);
    EXPECT_GE(fMeasure(a.barStarts, changes), 0.95);
}

struct SectionCase {
    const char* name;
    double brightFrom;  // seconds; past the end: the chords never change register
    size_t sections;    // how many the analysis must find
};

class TimbreSections : public ::testing::TestWithParam<SectionCase> {};

// Chords moving every bar are one section; the same chords three octaves higher, at the
// same loudness, start a new one where they move up.
INSTANTIATE_TEST_SUITE_P(Chords, TimbreSections,
                         ::testing::Values(SectionCase{"SteadyChords", 1e9, 1},
                                           SectionCase{"BrighterAtTheSameLoudness", 20.3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TimbreSections, SpectralChangeStartsASection) {
    std::vector<float> s = clicks(120.0, 40.0, 0.3, 0.02f, nullptr);
    addChords(s, 120.0, 0.3, {220.0, 247.0, 196.0, 262.0}, GetParam().brightFrom);
    BeatAnalysis a = analyseSamples(s.data(), s.size(), kRate);
    ASSERT_TRUE(a.found) << a.reason;
    ASSERT_EQ(a.sections.size(), GetParam().sections);
    if (GetParam().sections < 2) return;
    EXPECT_NEAR(a.sections[1].start, GetParam().brightFrom, 0.07);
    // Neither part is quieter: loudness alone would not have found the boundary.
    EXPECT_GT(a.sections[0].energy, 0.9);
    EXPECT_GT(a.sections[1].energy, 0.9);
}

// Offbeat hits between the clicks are reported; the clicks themselves are not.
TEST(BeatAnalysis, StrongOnsetsBetweenBeats) {
    std::vector<double> offbeats;
    std::vector<float> s = clicks(120.0, 30.0, 0.3, 0.02f, nullptr);
    std::vector<float> extra = clicks(30.0, 30.0, 0.3 + 0.25 + 1.0, 0.0f, &offbeats);  // one per bar, on an "and"
    for (size_t i = 0; i < s.size(); ++i) s[i] += extra[i];
    BeatAnalysis a = analyseSamples(s.data(), s.size(), kRate);
    ASSERT_TRUE(a.found) << a.reason;
    EXPECT_NEAR(a.bpm, 120.0, 1.2);
    EXPECT_GE(fMeasure(a.offbeatOnsets, offbeats), 0.9);
}

TEST(BeatAnalysis, UndecodableFileIsAnError) {
    std::string path = std::string(BW_BINARY_DIR) + "/not_an_mp3.txt";
    std::ofstream(path) << "this is not audio\n";
    BeatAnalysis a;
    std::string error;
    EXPECT_FALSE(analyseMp3File(path, a, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(analyseMp3File(std::string(BW_BINARY_DIR) + "/missing.mp3", a, &error));
}

// Song 1004 is at 110 BPM. Its beat map puts about as many notes on the "and" as on the
// beat, so the map does not say which of the two grids is the beat: the beats must stay on
// one of them all through the song and match the notes of that grid.
TEST(BeatAnalysis, ShippedSongMatchesItsBeatMap) {
    std::string root = BW_SOURCE_DIR;
    BeatAnalysis a;
    std::string error;
    ASSERT_TRUE(analyseMp3File(root + "/assets/Audios/song/song_1004.mp3", a, &error)) << error;
    ASSERT_TRUE(a.found) << a.reason;
    EXPECT_NEAR(a.bpm, 110.0, 0.02 * 110.0);

    std::ifstream in(root + "/assets/datas/song_1004.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json map = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(map.is_array());
    std::set<double> times;
    for (const auto& e : map)
        if (e.contains("Time") && e["Time"].is_number()) times.insert(e["Time"].get<double>() / 1000.0);
    ASSERT_FALSE(times.empty());
    double period = 60.0 / 110.0;
    // Notes on whole beats of the grid through `origin`.
    auto onGrid = [&](double origin) {
        std::vector<double> out;
        for (double t : times) {
            double k = (t - origin) / period;
            if (std::abs(k - std::round(k)) * period < 0.03) out.push_back(t);
        }
        return out;
    };
    std::vector<double> inSpan;  // beats over the span the map covers (it leaves out intro and outro)
    for (double t : a.beats)
        if (t >= *times.begin() - kTolerance && t <= *times.rbegin() + kTolerance) inSpan.push_back(t);
    double best = 0.0, recall = 0.0;
    for (double origin : {*times.begin(), *times.begin() + period / 2}) {
        std::vector<double> ref = onGrid(origin);
        ASSERT_GT(ref.size(), 30u);
        double f = fMeasure(inSpan, ref);
        size_t hit = 0;
        for (double r : ref)
            if (std::any_of(inSpan.begin(), inSpan.end(), [&](double b) { return std::abs(b - r) <= kTolerance; }))
                ++hit;
        // The grid the beats follow is the one whose notes they hit.
        if (static_cast<double>(hit) / ref.size() > recall) best = f, recall = static_cast<double>(hit) / ref.size();
    }
    std::printf("song 1004: tempo %.2f, confidence %.2f, %zu beats, %zu sections, F %.3f, notes on a beat %.3f\n",
                a.bpm, a.confidence, a.beats.size(), a.sections.size(), best, recall);
    // The map leaves most beats without a note on that grid, so F stays low (about 0.43 with
    // every note hit): what must hold is that the notes of the grid fall on beats.
    EXPECT_GE(recall, 0.9);
}

}  // namespace
}  // namespace bw::beats
