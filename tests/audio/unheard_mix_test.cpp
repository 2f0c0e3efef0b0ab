// Headless, nobody hears the mix: the mixer skips writing what only a listener would
// get, and streams decode ahead on their own thread. Neither may change a number the
// game reads: samples, positions, ends, histories and spectra.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Mp3Decoder.h"
#include "platform/audio/ReadAheadSource.h"

namespace bw {
namespace {

std::unique_ptr<SampleSource> openTone() {
    std::string error;
    auto d = Mp3Decoder::open(test::toneMp3(), &error);
    EXPECT_TRUE(d) << error;
    return d;
}

// Every sample of `src` read `step` frames at a time until its end.
std::vector<float> drain(SampleSource& src, int step) {
    std::vector<float> all, buf(static_cast<size_t>(step) * static_cast<size_t>(src.channels()));
    for (int n; (n = src.read(buf.data(), step)) > 0;)
        all.insert(all.end(), buf.begin(), buf.begin() + n * src.channels());
    return all;
}

ReadAheadSource::Reopen reopenTone() {
    return [] { return openTone(); };
}

TEST(AudioReadAhead, GivesTheSameSamplesAndEndAsTheDecoder) {
    auto plain = openTone();
    const std::vector<float> want = drain(*plain, 4096);
    ASSERT_GT(want.size(), 44100u);
    for (int step : {1, 7, 1000, 5000, 40000}) {
        SCOPED_TRACE(step);
        ReadAheadSource ahead(openTone(), reopenTone());
        EXPECT_EQ(ahead.rate(), plain->rate());
        EXPECT_EQ(ahead.channels(), plain->channels());
        EXPECT_EQ(ahead.lengthFrames(), plain->lengthFrames());
        EXPECT_EQ(drain(ahead, step), want);
        float spare = 0;
        EXPECT_EQ(ahead.read(&spare, 1), 0);  // the end stays the end
    }
}

// Reads exactly `frames` frames (fewer only at the end).
void take(SampleSource& src, int frames) {
    std::vector<float> buf(static_cast<size_t>(std::max(frames, 1)) * static_cast<size_t>(src.channels()));
    for (int left = frames; left > 0;) {
        int got = src.read(buf.data(), left);
        if (got <= 0) return;
        left -= got;
    }
}

TEST(AudioReadAhead, SeeksLandOnWhatTheDecoderGivesAfterReadingTheSame) {
    // The decoder's output after a seek depends on how far it had read, so the
    // reference reads just what was taken before each seek, as playback would.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int64_t>> steps;  // frames read, then where to seek
    };
    const std::vector<Case> cases = {
        {"back to the start", {{30000, 0}}},
        {"forward past what was decoded", {{100, 60000}}},
        {"a little ahead, into what was decoded ahead", {{2000, 3000}}},
        {"before any read", {{0, 44100}}},
        {"seek after seek", {{500, 20000}, {1500, 700}, {10, 80000}}},
        {"past the end", {{100, 1000000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto plain = openTone();
        ReadAheadSource ahead(openTone(), reopenTone());
        for (auto [frames, to] : c.steps) {
            take(*plain, frames);
            take(ahead, frames);
            EXPECT_EQ(ahead.seek(to), plain->seek(to));
        }
        EXPECT_EQ(drain(ahead, 777), drain(*plain, 4096));
    }
}

// What the game can read of a mixer after each mix.
struct Reading {
    std::vector<float> outputBins, voiceBins;
    std::vector<double> seconds;
    std::vector<bool> playing;
    std::vector<double> markSeconds;
    bool operator==(const Reading&) const = default;
};

Reading read(const Mixer& m, const std::vector<int>& voices) {
    Reading r;
    r.outputBins.resize(64);
    EXPECT_TRUE(m.outputSpectrum(r.outputBins.data(), 64, FFTWindow::BlackmanHarris));
    for (int id : voices) {
        std::vector<float> bins(256);
        EXPECT_TRUE(m.voiceSpectrum(id, bins.data(), 256, FFTWindow::BlackmanHarris));
        r.voiceBins.insert(r.voiceBins.end(), bins.begin(), bins.end());
        r.seconds.push_back(m.voiceSeconds(id, 0.0));
        Mixer::MixMark mark = m.lastMix(id);
        r.playing.push_back(mark.playing);
        r.markSeconds.push_back(mark.voiceSeconds);
    }
    return r;
}

// A song that ends partway through a mix, a looping effect, a stream played a little
// fast and an effect loud enough to clip the sum.
std::vector<int> addVoices(Mixer& m) {
    std::vector<int> ids;
    auto add = [&](std::unique_ptr<SampleSource> src, float volume, float pitch, bool loop) {
        int id = m.createVoice();
        m.withVoice(id, [&](Voice& v) {
            v.setSource(std::move(src));
            v.setVolume(volume);
            v.setPitch(pitch);
            v.setLoop(loop);
            v.play();
        });
        ids.push_back(id);
    };
    add(test::rampClip(5000)->openSource(nullptr), 0.8f, 1.0f, false);
    add(AudioClip::fromPcm("sine", test::pcmOf(test::sine(900, 0.7, 3000)))->openSource(nullptr), 1.0f, 1.0f, true);
    add(std::make_unique<ReadAheadSource>(openTone(), reopenTone()), 0.9f, 1.25f, false);
    add(test::constantClip(0.9f, 20000)->openSource(nullptr), 1.0f, 0.5f, false);
    return ids;
}

TEST(AudioUnheardMix, EveryReadingMatchesAHeardMix) {
    Mixer heard, unheard;
    unheard.setOutputHeard(false);
    const std::vector<int> a = addVoices(heard), b = addVoices(unheard);
    ASSERT_EQ(a, b);
    // Frame lengths of 60 and 30 frames per second, split blocks, and tiny ones.
    const std::vector<int> blocks = {735, 735, 1024, 446, 37, 1, 512, 513, 735, 2048, 300};
    std::vector<float> out1, out2;
    for (int round = 0; round < 12; ++round) {
        for (int frames : blocks) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", block of " << frames);
            out1.assign(static_cast<size_t>(frames) * 2, 0.0f);
            out2.assign(static_cast<size_t>(frames) * 2, 0.0f);
            heard.mix(out1.data(), frames, 0.0);
            unheard.mix(out2.data(), frames, 0.0);
            ASSERT_EQ(read(heard, a), read(unheard, b));
            ASSERT_EQ(heard.framesMixed(), unheard.framesMixed());
        }
    }
    // By now the song ended and the stream is far in; the loop still plays.
    Reading end = read(unheard, b);
    EXPECT_EQ(end.playing, (std::vector<bool>{false, true, false, false}));
}

TEST(AudioUnheardMix, AHeardMixStillWritesBothClippedChannels) {
    Mixer m;
    int id = m.createVoice();
    m.withVoice(id, [](Voice& v) {
        v.setSource(
            AudioClip::fromPcm("stereo", test::pcmOf({0.25f, 1.5f, 0.25f, 1.5f}, 44100, 2))->openSource(nullptr));
        v.play();
    });
    std::vector<float> out(4, 9.0f);
    m.mix(out.data(), 2, 0.0);
    EXPECT_EQ(out, (std::vector<float>{0.25f, 1.0f, 0.25f, 1.0f}));
}

}  // namespace
}  // namespace bw
