// The music voice: an MP3 decoded while it plays, driven headless by the
// virtual device one frame of samples per engine frame.
#include <gtest/gtest.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Mp3Decoder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bw {
namespace {

// One sample frame in seconds, about 0.0000227. Used as a tolerance, it lets a position be off by
// rounding but not by a second frame.
constexpr double kOneSample = 1.0 / 44100;

// Time passes only when frames() steps the engine, so a test knows how much audio was consumed: at
// 60 fps, six steps are 0.1 s.
struct HeadlessEngine {
    explicit HeadlessEngine(int fps = 60) {
        EngineOptions o;
        o.headless = true;
        o.fps = fps;
        engine = std::make_unique<Engine>(o);
    }
    // Hands the source back with its clip set but not started, so a test can set pitch or loop
    // before play().
    AudioSource* source(AudioClipPtr clip) {
        auto* s = GameObject::create("musicPlayer")->addComponent<AudioSource>();
        s->setClip(std::move(clip));
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step();
    }
    std::unique_ptr<Engine> engine;
};

// A failed open is recorded with EXPECT, because gtest's ASSERT macros cannot be used in a
// function that returns a value. The caller then gets a null clip.
AudioClipPtr toneStream() {
    std::string error;
    auto clip = AudioClip::openStream(test::toneMp3(), &error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

TEST(AudioMusicStream, ClipReportsTheFilesFormatAndLength) {
    auto clip = toneStream();
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->streamed());
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    // Two seconds of tone plus the encoder's delay and padding, which an untagged file keeps.
    EXPECT_GE(clip->length(), 2.0);
    // Leaves less than 0.1 s, or 4410 frames, for the delay and padding.
    EXPECT_LT(clip->length(), 2.1);
}

TEST(AudioMusicStream, PlaybackTimeAdvancesExactlyWithTheFrames) {
    // At 144 fps a frame is worth 306.25 samples. Dropping the quarter each time would lose 36
    // samples in a second, far beyond the tolerance, so the remainder has to be carried over.
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        HeadlessEngine e(fps);
        AudioSource* music = e.source(toneStream());
        music->play();
        EXPECT_EQ(music->time(), 0.0f);  // nothing is consumed before the frame runs
        for (int n = 1; n <= fps; ++n) {
            e.frames(1);
            ASSERT_NEAR(music->time(), static_cast<double>(n) / fps, kOneSample) << "after frame " << n;
        }
    }
}

TEST(AudioMusicStream, PitchScalesHowFastTimeAdvances) {
    HeadlessEngine e;
    AudioSource* music = e.source(toneStream());
    // Sixty frames are one second of output, which at 1.5 consumes 1.5 s of the clip and stays
    // short of its two-second end.
    music->setPitch(1.5f);
    music->play();
    e.frames(60);
    EXPECT_NEAR(music->time(), 1.5, kOneSample);
}

TEST(AudioMusicStream, SeekPauseResumeAndStop) {
    HeadlessEngine e;
    AudioSource* music = e.source(toneStream());
    music->play();
    e.frames(6);
    // The new position must be readable at once, before another frame runs. The three frames after
    // it add 0.05 s and give 1.30.
    music->setTime(1.25f);
    EXPECT_NEAR(music->time(), 1.25, kOneSample);
    e.frames(3);
    EXPECT_NEAR(music->time(), 1.30, kOneSample);

    music->pause();
    EXPECT_FALSE(music->isPlaying());
    // Half a second of frames: a paused voice that still consumed samples would read 1.80 here.
    e.frames(30);
    EXPECT_NEAR(music->time(), 1.30, kOneSample);
    music->setTime(0.5f);  // a seek while paused takes effect too
    EXPECT_NEAR(music->time(), 0.5, kOneSample);

    music->unPause();
    EXPECT_TRUE(music->isPlaying());
    e.frames(6);
    EXPECT_NEAR(music->time(), 0.6, kOneSample);

    // Unlike pause, stop gives up the position, so the next play() starts from zero and six frames
    // reach 0.1 rather than 0.7.
    music->stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->time(), 0.0f);
    music->play();
    e.frames(6);
    EXPECT_NEAR(music->time(), 0.1, kOneSample);
}

TEST(AudioMusicStream, EndStopsOrLoops) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        HeadlessEngine e;
        AudioClipPtr clip = toneStream();
        AudioSource* music = e.source(clip);
        music->setLoop(loop);
        music->play();
        // Starts 0.05 s before the end and plays 0.1 s, so 0.05 s is left over. A looping clip
        // carries it past the start and reads 0.05; a clip played once stops and reads 0.
        music->setTime(static_cast<float>(clip->length() - 0.05));
        e.frames(6);  // 0.1 s: past the end
        EXPECT_EQ(music->isPlaying(), loop);
        if (loop)
            EXPECT_NEAR(music->time(), 0.05, 2 * kOneSample);
        else
            EXPECT_EQ(music->time(), 0.0f);
    }
}

TEST(AudioMusicStream, SeekLandsOnTheSameSamplesAsDecodingFromTheStart) {
    std::string error;
    auto whole = AudioClip::loadMp3(test::toneMp3(), &error);
    ASSERT_TRUE(whole) << error;
    auto stream = toneStream();
    // Equal lengths make one frame index mean the same point in both clips.
    ASSERT_EQ(whole->lengthFrames(), stream->lengthFrames());
    // The last position leaves 200 frames, more than the 128 mixed below, so the comparison never
    // runs into the end.
    for (int64_t at : {int64_t{0}, int64_t{1}, int64_t{33333}, int64_t{60000}, whole->lengthFrames() - 200}) {
        SCOPED_TRACE(at);
        Mixer m;
        std::vector<int> ids;
        for (const auto& clip : {whole, stream}) {
            int id = m.createVoice();
            m.withVoice(id, [&](Voice& v) {
                v.setSource(clip->openSource(nullptr));
                v.seek(static_cast<double>(at));
                v.play();
            });
            ids.push_back(id);
        }
        // Each alone, so the output shows that voice's samples.
        std::vector<std::vector<float>> outs;
        for (int keep : ids) {
            // The other voice is paused, not stopped, so it keeps its seek position. Both voices
            // therefore render the same 128 frames from `at`, though they are mixed one after the
            // other.
            for (int id : ids) m.withVoice(id, [&](Voice& v) { id == keep ? v.play() : v.pause(); });
            std::vector<float> out(2 * 128);
            m.mix(out.data(), 128, 0.0);
            outs.push_back(out);
        }
        for (size_t i = 0; i < outs[0].size(); ++i) ASSERT_FLOAT_EQ(outs[0][i], outs[1][i]) << "sample " << i;
    }
}

TEST(AudioMusicStream, MemoryStaysFlatWhileALongSongStreams) {
    test::ScratchDir dir;
    std::string longMp3 = dir.path + "/long.mp3";
    test::concatFile(test::toneMp3(), longMp3, 60);  // two minutes
    std::string error;
    auto clip = AudioClip::openStream(longMp3, &error);
    ASSERT_TRUE(clip) << error;
    // Guarantees that the 115 s mixed below fit inside the song.
    ASSERT_GT(clip->length(), 119.0);

    Mixer m;
    int id = m.createVoice();
    m.withVoice(id, [&](Voice& v) {
        v.setSource(clip->openSource(nullptr));
        v.play();
    });
    std::vector<float> out(2 * 1024);
    // Mixes in blocks of 1024 with a shorter last one: 5 s is 220500 frames, or 215 full blocks
    // and one of 340.
    auto mixSeconds = [&](double s) {
        for (int64_t left = static_cast<int64_t>(s * 44100); left > 0; left -= 1024)
            m.mix(out.data(), static_cast<int>(std::min<int64_t>(left, 1024)), 0.0);
    };
    // Large blocks come from mmap and are counted apart from the heap.
    auto heldBytes = [] {
        struct mallinfo2 mi = mallinfo2();
        return static_cast<long>(mi.uordblks + mi.hblkhd);
    };
    // The baseline is taken after five seconds of playback, so buffers allocated at the start are
    // not counted as growth.
    mixSeconds(5);
    long early = heldBytes();
    mixSeconds(110);
    long late = heldBytes();
    // The flat memory figure means something only if the voice really streamed all along: it must
    // still be playing, at 5 + 110 = 115 s. position() counts frames, hence the division.
    EXPECT_TRUE(m.withVoice(id, [](Voice& v) { return v.playing(); }));
    EXPECT_NEAR(m.withVoice(id, [](Voice& v) { return v.position(); }) / 44100, 115.0, 0.01);
    // The decoded song would take 20 MB; streaming holds a fixed window.
    EXPECT_LT(late - early, 256 * 1024);
}

TEST(AudioMusicStream, UnreadableFilesAreRefusedWithAReason) {
    test::ScratchDir dir;
    std::string text = dir.path + "/notes.mp3";
    { std::ofstream(text) << "this is not audio"; }
    std::string error;
    EXPECT_FALSE(AudioClip::openStream(dir.path + "/missing.mp3", &error));
    EXPECT_NE(error.find("missing.mp3"), std::string::npos);
    // Emptied so that the check below sees the reason given for the text file, not the one left
    // from the missing file.
    error.clear();
    EXPECT_FALSE(AudioClip::openStream(text, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(AudioClip::loadWav(text, &error));
}

}  // namespace
}  // namespace bw
