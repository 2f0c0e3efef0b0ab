// How much new sound starts in each short frame of a signal: the rise of the
// log-magnitude spectrum summed over bins (spectral flux), and the frame's loudness.
#pragma once
#include <cstddef>
#include <vector>

namespace bw::beats {

struct OnsetEnvelope {
    // Samples per transform: the engine's Spectrum takes 2 × kMaxBins samples.
    static constexpr int kFrame = 512;
    int hop = 0;               // samples between frames (about 11.6 ms whatever the rate)
    int rate = 0;              // samples per second of the analysed signal
    std::vector<float> flux;   // onset strength per frame, >= 0
    std::vector<float> power;  // mean square of each frame's samples
    // The spectrum's shape: kBands values a frame, each band's level in dB. Bands are a
    // bin wide at the bottom and a quarter octave wide higher up, so what the sound is
    // made of can be compared between bars whatever its loudness.
    static constexpr int kBands = 21;
    std::vector<float> bands;

    double frameSeconds() const { return rate > 0 ? static_cast<double>(hop) / rate : 0.0; }
    // Time of frame i: the centre of its window, where a transient it reports sits.
    double timeOf(double frame) const;
    // The level of band b in frame i, dB.
    float band(size_t i, int b) const { return bands[i * kBands + static_cast<size_t>(b)]; }
    // Nearest frame to time t (clamped to the envelope).
    size_t frameAt(double seconds) const;

    static OnsetEnvelope compute(const float* mono, size_t n, int rate);
};

}  // namespace bw::beats
