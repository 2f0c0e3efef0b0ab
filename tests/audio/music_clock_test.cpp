// The run clock follows the music: frame-time steps pulled toward the music's
// position, jumps past two frames of error, never backwards, and frame time
// once the music has been far behind for half a second.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "audio/MusicClock.h"
#include "platform/audio/Mixer.h"

namespace bw {
namespace {

constexpr float kDt = 1.0f / 60;

TEST(AudioMusicClock, StepRules) {
    struct Case {
        const char* name;
        float passTime, musicTime, behindBefore, expected, behindAfter;
    };
    const float share = MusicClock::kCorrectionShare;
    const float hold = MusicClock::kBehindHoldSeconds;
    const std::vector<Case> cases = {
        {"in step: frame time only", 10.0f, 10.0f + kDt, 0, 10.0f + kDt, 0},
        {"music slightly ahead: a share of the error", 10.0f, 10.0f + kDt + 0.01f, 0, 10.0f + kDt + 0.01f * share, 0},
        {"music slightly behind: a share back", 10.0f, 10.0f + kDt - 0.01f, 0, 10.0f + kDt - 0.01f * share, 0},
        {"music far ahead: jump to it", 10.0f, 12.0f, 0, 12.0f, 0},
        {"just past two frames: jump", 10.0f, 10.0f + 3.01f * kDt, 0, 10.0f + 3.01f * kDt, 0},
        {"music far behind: hold, never backwards", 10.0f, 8.0f, 0, 10.0f, kDt},
        {"far behind for half a second: still held", 10.0f, 8.0f, hold - kDt, 10.0f, hold},
        {"far behind for longer: frame time", 10.0f, 8.0f, hold, 10.0f + kDt, hold + kDt},
        {"back in step: the wait is over", 10.0f, 10.0f + kDt, hold + 1.0f, 10.0f + kDt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float behind = c.behindBefore;
        EXPECT_NEAR(MusicClock::advance(c.passTime, kDt, c.musicTime, behind), c.expected, 1e-5);
        EXPECT_NEAR(behind, c.behindAfter, 1e-6);
    }
}

// Music that sits behind the run for good (a clip that ended and started
// over, a device that lost its place) holds the run for half a second, not
// until the music catches up: from then on the clock runs at frame time.
TEST(AudioMusicClock, MusicStuckBehindHoldsTheRunHalfASecondAtMost) {
    float passTime = 80.0f, music = 0.0f, behind = 0.0f;
    int held = 0;
    for (int i = 0; i < 120; ++i) {
        float next = MusicClock::advance(passTime, kDt, music, behind);
        ASSERT_GE(next, passTime);
        held += next == passTime;
        passTime = next;
        music += kDt;
    }
    EXPECT_LE(held, static_cast<int>(MusicClock::kBehindHoldSeconds / kDt) + 1);
    EXPECT_NEAR(passTime, 80.0f + (120 - held) * kDt, 1e-3);
}

// An endless silent reader: a song as long as the simulation needs.
class Silence : public SampleSource {
public:
    int rate() const override { return 44100; }
    int channels() const override { return 1; }
    int64_t lengthFrames() const override { return -1; }
    int read(float* out, int frames) override {
        std::fill(out, out + frames, 0.0f);
        return frames;
    }
    bool seek(int64_t) override { return true; }
};

// A real device whose crystal runs 200 ppm fast, callbacks up to 3 ms late,
// frames of 1/60 s ± 4 ms and one 0.5 s stall that the engine caps at 1/3 s:
// over a three-minute song the corrected clock stays within 5 ms of what is
// heard (but for the stall frame), where the bare frame clock ends far off.
TEST(AudioMusicClock, StaysWithARealDeviceOverAThreeMinuteSong) {
    Mixer mixer;
    mixer.setRealtime(true);
    int voice = mixer.createVoice();
    mixer.withVoice(voice, [](Voice& v) {
        v.setSource(std::make_unique<Silence>());
        v.play();
    });
    const double hwRate = 44100 * (1 + 200e-6);
    const int block = 1024;
    std::mt19937 rng(7);
    auto uniform = [&](double a, double b) { return a + (b - a) * (rng() / 4294967296.0); };
    std::vector<float> out(2 * block);

    int64_t callbacks = 0;
    double nextCallback = 0;  // the first block is mixed as playback starts
    double now = 0;
    float passTime = 0, frameClock = 0, behind = 0;
    double worst = 0;
    bool stalled = false, stallFrame = false;
    while (now < 180.0) {
        double step = 1.0 / 60 + uniform(-0.004, 0.004);
        stallFrame = !stalled && now > 60.0;
        if (stallFrame) {
            step = 0.5;
            stalled = true;
        }
        now += step;
        while (nextCallback <= now) {
            mixer.mix(out.data(), block, nextCallback);
            ++callbacks;
            nextCallback = callbacks * block / hwRate + uniform(0.0, 0.003);
        }
        auto dt = static_cast<float>(std::min(step, 1.0 / 3));
        float before = passTime;
        passTime = MusicClock::advance(passTime, dt, static_cast<float>(mixer.voiceSeconds(voice, now)), behind);
        frameClock += dt;
        ASSERT_GE(passTime, before);
        double heard = now * hwRate / 44100;
        // The capped stall frame itself lags; from the next frame on the clock is back.
        if (now > 0.5 && !stallFrame) worst = std::max(worst, std::fabs(passTime - heard));
    }
    EXPECT_LT(worst, 0.005);
    EXPECT_GT(std::fabs(frameClock - now * hwRate / 44100), 0.1);
}

}  // namespace
}  // namespace bw
