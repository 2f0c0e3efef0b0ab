// Spectrum of what a voice and the whole mix played: the bin of a pure tone,
// its level, and the low leakage of the Blackman-Harris window.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Spectrum.h"

namespace bw {
namespace {

// Width of one bin, about 172.27 Hz; bin k is centred on k times this.
constexpr double kBinHz = 44100.0 / 256;  // 128 bins over 256 samples

// Index of the loudest bin; the lowest one wins a tie.
int peakOf(const std::vector<float>& bins) {
    return static_cast<int>(std::max_element(bins.begin(), bins.end()) - bins.begin());
}

// Keeps the mixer together with the voice id, so both spectra can still be read after playTone
// returns.
struct Played {
    Mixer mixer;
    int voice = 0;
};

void playTone(Played& p, double hz, double amplitude) {
    auto clip = AudioClip::fromPcm("tone", test::pcmOf(test::sine(hz, amplitude, 44100)));
    p.voice = p.mixer.createVoice();
    p.mixer.withVoice(p.voice, [&](Voice& v) {
        v.setSource(clip->openSource(nullptr));
        v.play();
    });
    // 2000 frames are far more than the 256 samples analysed, so the spectrum covers the tone and
    // no silence from before it.
    std::vector<float> out(2 * 2000);
    p.mixer.mix(out.data(), 2000, 0.0);
}

TEST(AudioSpectrum, PureTonePeaksInItsBin) {
    struct Case {
        double hz;
        int bin;
    };
    const std::vector<Case> cases = {
        {5 * kBinHz, 5}, {20 * kBinHz, 20}, {64 * kBinHz, 64}, {127 * kBinHz, 127}, {1000.0, 6},  // 1000 / 172.27 = 5.8
        {441.0, 3},                                                                               // 2.56, nearer bin 3
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hz);
        // A fresh mixer for each case keeps the previous tone out of the output spectrum. With a
        // single voice, mix and voice must peak in the same bin.
        Played p;
        playTone(p, c.hz, 0.5);
        std::vector<float> voiceBins(128), outputBins(128);
        ASSERT_TRUE(p.mixer.voiceSpectrum(p.voice, voiceBins.data(), 128, FFTWindow::BlackmanHarris));
        ASSERT_TRUE(p.mixer.outputSpectrum(outputBins.data(), 128, FFTWindow::BlackmanHarris));
        EXPECT_EQ(peakOf(voiceBins), c.bin);
        EXPECT_EQ(peakOf(outputBins), c.bin);
    }
}

TEST(AudioSpectrum, LevelIsHalfTheAmplitudeOnABinCentre) {
    Played p;
    // Bin 20 fits exactly 20 cycles into 256 samples, so no level is lost between bins: 0.8 / 2 =
    // 0.4, checked to one percent.
    playTone(p, 20 * kBinHz, 0.8);
    std::vector<float> bins(128);
    p.mixer.voiceSpectrum(p.voice, bins.data(), 128, FFTWindow::BlackmanHarris);
    EXPECT_NEAR(bins[20], 0.4, 0.004);
}

TEST(AudioSpectrum, BlackmanHarrisKeepsFarBinsQuiet) {
    // Halfway between two bins a plain window smears the tone over the whole range.
    Played p;
    playTone(p, 30.5 * kBinHz, 0.5);
    std::vector<float> bh(128), rect(128);
    p.mixer.voiceSpectrum(p.voice, bh.data(), 128, FFTWindow::BlackmanHarris);
    p.mixer.voiceSpectrum(p.voice, rect.data(), 128, FFTWindow::Rectangular);
    // These bins lie about 20 to 70 away from the tone. The rectangular check proves that the tone
    // does leak there, so the quiet bins are the window's doing.
    for (int k : {10, 50, 100}) {
        EXPECT_LT(bh[k], bh[30] * 1e-4) << "bin " << k;
        EXPECT_GT(rect[k], rect[30] * 1e-3) << "bin " << k;
    }
}

TEST(AudioSpectrum, SilenceAndBadBinCounts) {
    Mixer m;
    int id = m.createVoice();
    // Filled with 7 so that a call that left the buffer untouched would fail the zero check. A
    // voice without a source still succeeds and reads as silence.
    std::vector<float> bins(128, 7.0f);
    ASSERT_TRUE(m.voiceSpectrum(id, bins.data(), 128, FFTWindow::BlackmanHarris));
    EXPECT_EQ(*std::max_element(bins.begin(), bins.end()), 0.0f);
    for (int bad : {0, 100, 512}) EXPECT_FALSE(Spectrum::validBins(bad)) << bad;
    EXPECT_FALSE(m.voiceSpectrum(id, bins.data(), 100, FFTWindow::BlackmanHarris));
    // No voice has this id, and the call must report that by returning false.
    EXPECT_FALSE(m.voiceSpectrum(id + 1, bins.data(), 128, FFTWindow::BlackmanHarris));
}

}  // namespace
}  // namespace bw
