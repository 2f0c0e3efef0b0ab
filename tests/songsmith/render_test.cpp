/*
 * Renders scores and sound effects to samples in memory and measures them: length, peak, loudness,
 * stereo width and the frame where a strike begins. Songs go from text through the parser to the
 * renderer, while effects are rendered by name. Exact equality is used where the output must
 * repeat, and limits are used where the sound may be retuned. The WAV test reads an encoded header
 * back byte by byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "TestScores.h"
#include "dsp/Limiter.h"
#include "io/WavWriter.h"
#include "render/SongRenderer.h"
#include "score/BeatGrid.h"
#include "score/ScoreParser.h"
#include "sfx/MenuSounds.h"
#include "sfx/RunSounds.h"
#include "sfx/SoundEffects.h"

namespace songsmith {
namespace {

Score parsed(const std::string& text) {
    std::string error;
    auto s = ScoreParser::parse(text, error);
    EXPECT_TRUE(s) << error;
    return s ? *s : Score{};
}

// There is no tolerance here: one differing sample in either channel makes the result false.
bool sameSamples(const StereoBuffer& a, const StereoBuffer& b) { return a.left == b.left && a.right == b.right; }

TEST(SongsmithRender, SameScoreSameSamplesAndTheSeedMatters) {
    Score score = parsed(test::shortScore(11));
    StereoBuffer a = SongRenderer::render(score), b = SongRenderer::render(score);
    // Two empty buffers would also compare equal, so the render must first have produced
    // something.
    ASSERT_GT(a.frames(), 0u);
    EXPECT_TRUE(sameSamples(a, b));
    EXPECT_FALSE(sameSamples(a, SongRenderer::render(parsed(test::shortScore(12)))));
}

TEST(SongsmithRender, LoudButNeverClippingOrBroken) {
    StereoBuffer song = SongRenderer::render(parsed(test::shortScore()));
    double seconds = song.frames() / kSampleRate;
    EXPECT_NEAR(seconds, SongRenderer::lengthSeconds(parsed(test::shortScore())), 1e-9);
    // 9 bars at 128 BPM and the ring-out.
    EXPECT_NEAR(seconds, 9 * 4 * 60.0 / 128 + SongRenderer::kTailSeconds, 0.01);
    // This comes before the level checks because NaN compares false with everything and could slip
    // through a search for the peak.
    for (size_t i = 0; i < song.frames(); ++i)
        ASSERT_TRUE(std::isfinite(song.left[i]) && std::isfinite(song.right[i])) << "frame " << i;
    EXPECT_LE(song.peak(), Limiter{}.ceiling + 1e-6);
    EXPECT_GT(song.rms(), 0.08);
    // The stereo field is used, but the song still folds down to mono.
    double side = 0, mid = 0;
    for (size_t i = 0; i < song.frames(); ++i) {
        // Identical channels give a side of 0, and exactly opposite ones a mid of 0. A frame with
        // left 0.5 and right 0.3 adds 0.2 to side and 0.8 to mid, a ratio of 0.25.
        side += std::abs(song.left[i] - song.right[i]);
        mid += std::abs(song.left[i] + song.right[i]);
    }
    EXPECT_GT(side, 0.02 * mid);
    EXPECT_LT(side, 0.8 * mid);
}

TEST(SongsmithRender, StrikesStartExactlyOnTheGrid) {
    // One short kick a bar, nothing else: each onset must be the first loud frame at its grid step.
    const std::string text = R"(bpm 125
drum kick kick decay=0.06 click=0
pattern once kick x...............
chords c 1
section drop 4 chords=c play=once
)";
    Score score = parsed(text);
    StereoBuffer song = SongRenderer::render(score);
    BeatGrid grid(score.bpm);
    for (int bar = 0; bar < 4; ++bar) {
        // A bar has 16 steps of 120 ms at 125 BPM, so bar 1 starts at 1.92 s, frame 84672.
        size_t onset = grid.stepFrame(bar * 16);
        float before = 0, after = 0;
        // The window is 200 frames, about 4.5 ms. In bar 0 the onset is frame 0, and subtracting
        // 200 from an unsigned value would wrap round; std::min leaves an empty loop there and
        // before stays 0.
        for (size_t i = onset - std::min<size_t>(onset, 200); i < onset; ++i)
            before = std::max(before, std::abs(song.left[i]));
        for (size_t i = onset; i < onset + 200; ++i) after = std::max(after, std::abs(song.left[i]));
        EXPECT_LT(before, 0.01f) << "bar " << bar;
        EXPECT_GT(after, 0.2f) << "bar " << bar;
    }
}

TEST(SongsmithEffects, EveryEffectTheGamePlaysIsThereAndSoundsRight) {
    const auto& names = SoundEffects::names();
    EXPECT_EQ(names.size(), 34u);  // the 33 of the audio player and the glass barriers' "glass"
    // A set drops duplicates, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const char* must : {"tap", "use", "unlock", "hitCube", "getgold", "getStar", "police_mid", "di", "glass"})
        EXPECT_NE(std::find(names.begin(), names.end(), must), names.end()) << must;
    for (const std::string& name : names) {
        std::vector<float> s = SoundEffects::render(name);
        ASSERT_FALSE(s.empty()) << name;
        double seconds = s.size() / kSampleRate, peak = 0, energy = 0;
        for (float v : s) {
            peak = std::max(peak, static_cast<double>(std::abs(v)));
            energy += v * v;
        }
        EXPECT_LE(seconds, 10.0) << name;
        EXPECT_LE(peak, 0.8 + 1e-6) << name;
        EXPECT_GT(std::sqrt(energy / s.size()), 0.02) << name;
        // A looping effect need not fade out, since its end runs into its start; the siren test
        // below checks such a join.
        if (!SoundEffects::loops(name)) {
            EXPECT_LT(std::abs(s.back()), 0.01) << name << " ends with a click";
        }
    }
    EXPECT_TRUE(SoundEffects::render("nonsense").empty());
    // No recipe is left out of the list the game is checked against.
    EXPECT_EQ(MenuSounds::recipes().size() + RunSounds::recipes().size(), names.size());
}

TEST(SongsmithEffects, TheLoopingSirenJoinsSeamlessly) {
    std::vector<float> s = SoundEffects::render("police_mid");
    ASSERT_GT(s.size(), 1000u);
    // Despite its name, this holds the largest step between neighbouring samples, not an average.
    double typical = 0;
    for (size_t i = 1; i < s.size(); ++i) typical = std::max(typical, static_cast<double>(std::abs(s[i] - s[i - 1])));
    // Going round from the last sample to the first is no bigger a step than any inside the sound.
    EXPECT_LE(std::abs(s.front() - s.back()), typical);
}

TEST(SongsmithWav, HeaderDescribesTheSamples) {
    std::string bytes = WavWriter::encode({0.0f, 1.0f, -1.0f, 0.5f}, 2);
    // Four samples of 2 bytes follow the 44-byte header.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    // Reads two bytes, low byte first. The casts to unsigned char keep a byte such as 0xAC from
    // being sign-extended where char is signed. The 32-bit sample rate is put together from two
    // such reads.
    auto u16 = [&](size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    EXPECT_EQ(u16(22), 2u);                           // channels
    EXPECT_EQ(u16(24) | (u16(26) << 16), 44100u);     // sample rate
    EXPECT_EQ(u16(34), 16u);                          // bits
    EXPECT_EQ(u16(40), 8u);                           // data bytes
    // Samples start at byte 44, so the second, 1.0, is at 46 and the third, -1.0, at 48. Scaling
    // by 32767 keeps both within 16 bits; 32768 would not fit as a positive value.
    EXPECT_EQ(static_cast<int16_t>(u16(46)), 32767);  // full scale, not wrapped
    EXPECT_EQ(static_cast<int16_t>(u16(48)), -32767);
}

}  // namespace
}  // namespace songsmith
