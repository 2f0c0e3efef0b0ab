// The mixer: voices are summed, scaled by their volume, resampled by pitch
// and source rate, clipped, and stop or wrap at their end.
#include <gtest/gtest.h>

#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/Mixer.h"

namespace bw {
namespace {

using test::constantClip;
using test::rampClip;

// Each test plays clips of known constant, ramp or two-channel samples through a new Mixer and
// compares frames of the output with values worked out from the clip. A VoiceSpec holds a clip and
// its settings, addVoice turns it into a playing voice and returns the id, and mixFrames pulls one
// interleaved stereo block. Voices advance only inside mix, so a test mixes first and then uses
// withVoice with that id to read the position and playing state.
struct VoiceSpec {
    AudioClipPtr clip;
    float volume = 1, pitch = 1;
    bool loop = false;
};

int addVoice(Mixer& m, const VoiceSpec& v) {
    int id = m.createVoice();
    m.withVoice(id, [&](Voice& voice) {
        voice.setSource(v.clip->openSource(nullptr));
        voice.setVolume(v.volume);
        voice.setPitch(v.pitch);
        voice.setLoop(v.loop);
        voice.play();
    });
    return id;
}

// Two floats per frame: frame f has its left sample at out[2 * f] and its right one at out[2 * f +
// 1]. The clock argument stays 0.0 because no test here asks for device time.
std::vector<float> mixFrames(Mixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    m.mix(out.data(), frames, 0.0);
    return out;
}

struct SumCase {
    const char* name;
    std::vector<std::pair<float, float>> voices;  // constant value, volume
    float expected;
};

TEST(AudioMixer, SumsVoicesScaledByVolumeAndClips) {
    const std::vector<SumCase> cases = {
        {"silence", {}, 0.0f},
        {"one voice", {{0.5f, 1.0f}}, 0.5f},
        {"volume scales", {{0.5f, 0.5f}}, 0.25f},
        {"two voices add", {{0.25f, 1.0f}, {0.125f, 1.0f}}, 0.375f},
        {"opposite voices cancel", {{0.5f, 1.0f}, {-0.5f, 1.0f}}, 0.0f},
        {"muted voice adds nothing", {{0.5f, 1.0f}, {0.9f, 0.0f}}, 0.5f},
        {"sum clips at full scale", {{0.75f, 1.0f}, {0.75f, 1.0f}}, 1.0f},
        {"negative sum clips too", {{-0.75f, 1.0f}, {-0.75f, 1.0f}}, -1.0f},
        {"volume above 1 is held at 1", {{0.5f, 3.0f}}, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer m;
        // 4096 frames outlast the 256 that are mixed, so no voice ends early and the expected sum
        // holds for the whole block.
        for (auto [value, volume] : c.voices) addVoice(m, {constantClip(value, 4096), volume});
        auto out = mixFrames(m, 256);
        // A step of 51 visits frames 0, 51, 102, 153, 204 and 255, so both the first and the last
        // frame are checked.
        for (int f = 0; f < 256; f += 51) {
            EXPECT_FLOAT_EQ(out[2 * f], c.expected) << "left, frame " << f;
            EXPECT_FLOAT_EQ(out[2 * f + 1], c.expected) << "right, frame " << f;
        }
    }
}

TEST(AudioMixer, StereoClipKeepsItsChannels) {
    Mixer m;
    std::vector<float> lr;
    for (int i = 0; i < 512; ++i) lr.insert(lr.end(), {0.25f, -0.5f});
    addVoice(m, {AudioClip::fromPcm("lr", test::pcmOf(lr, 44100, 2))});
    auto out = mixFrames(m, 100);
    // Indices 20 and 21 are the left and right samples of frame 10.
    EXPECT_FLOAT_EQ(out[20], 0.25f);
    EXPECT_FLOAT_EQ(out[21], -0.5f);
}

struct PitchCase {
    const char* name;
    float pitch;
    int clipRate;
    // clipRate / 44100 * pitch, used for the end position only; 22050 Hz at pitch 2 gives 0.5 * 2
    // = 1.
    double sourceFramesPerOutputFrame;
};

TEST(AudioMixer, PitchAndSourceRateResampleByInterpolation) {
    const int rampFrames = 8192;
    const std::vector<PitchCase> cases = {
        {"unchanged", 1.0f, 44100, 1.0},
        {"double speed", 2.0f, 44100, 2.0},
        {"half speed interpolates between samples", 0.5f, 44100, 0.5},
        {"odd ratio", 1.37f, 44100, 1.37},
        {"half-rate clip at pitch 1", 1.0f, 22050, 0.5},
        {"half-rate clip at pitch 2", 2.0f, 22050, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer m;
        int id = addVoice(m, {rampClip(rampFrames, c.clipRate), 1.0f, c.pitch});
        auto out = mixFrames(m, 1000);
        for (int f : {0, 1, 7, 333, 999}) {
            // The ramp is expected to hold i / rampFrames at frame i, so a linear blend between
            // neighbours gives pos / rampFrames. At half speed output frame 333 reads position
            // 166.5, about 0.02032. The fastest case uses some 2000 of the 8192 frames, so the end
            // is never reached.
            double pos = f * static_cast<double>(c.clipRate) / 44100 * static_cast<double>(c.pitch);
            EXPECT_NEAR(out[2 * f], pos / rampFrames, 1e-5) << "frame " << f;
        }
        double endPos = m.withVoice(id, [](Voice& v) { return v.position(); });
        EXPECT_NEAR(endPos, 1000 * c.sourceFramesPerOutputFrame, 1e-4);  // 1.37f is not quite 1.37
    }
}

TEST(AudioMixer, OneShotStopsAtItsEndAndRewinds) {
    Mixer m;
    int id = addVoice(m, {constantClip(0.5f, 300)});
    // 100 frames more than the clip has: frame 299 is its last sample and frame 300 the first
    // silent one.
    auto out = mixFrames(m, 400);
    EXPECT_FLOAT_EQ(out[2 * 299], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 300], 0.0f);
    EXPECT_FALSE(m.withVoice(id, [](Voice& v) { return v.playing(); }));
    EXPECT_EQ(m.withVoice(id, [](Voice& v) { return v.position(); }), 0.0);
}

TEST(AudioMixer, LoopWrapsWithoutAGap) {
    Mixer m;
    int id = addVoice(m, {rampClip(300), 1.0f, 1.0f, true});
    auto out = mixFrames(m, 700);
    EXPECT_NEAR(out[2 * 299], 299.0 / 300, 1e-6);
    EXPECT_NEAR(out[2 * 300], 0.0, 1e-6);
    // 700 frames are two full passes of 300 plus 100, which is also the final position; frame 650
    // is 50 frames into the third pass.
    EXPECT_NEAR(out[2 * 650], 50.0 / 300, 1e-6);
    EXPECT_TRUE(m.withVoice(id, [](Voice& v) { return v.playing(); }));
    EXPECT_NEAR(m.withVoice(id, [](Voice& v) { return v.position(); }), 100.0, 1e-9);
}

TEST(AudioMixer, PausedAndRemovedVoicesAreSilent) {
    Mixer m;
    int a = addVoice(m, {constantClip(0.25f, 4096)});
    int b = addVoice(m, {constantClip(0.5f, 4096)});
    m.withVoice(a, [](Voice& v) { v.pause(); });
    // Only b is heard; with a still playing this would be 0.75.
    EXPECT_FLOAT_EQ(mixFrames(m, 10)[0], 0.5f);
    m.destroyVoice(b);
    EXPECT_FLOAT_EQ(mixFrames(m, 10)[0], 0.0f);
    m.withVoice(a, [](Voice& v) { v.play(); });
    EXPECT_FLOAT_EQ(mixFrames(m, 10)[0], 0.25f);
    // Three blocks of 10 were mixed, but a was paused for the first two, so it moved 10 frames and
    // not 30.
    EXPECT_NEAR(m.withVoice(a, [](Voice& v) { return v.position(); }), 10.0, 1e-9);
}

}  // namespace
}  // namespace bw
