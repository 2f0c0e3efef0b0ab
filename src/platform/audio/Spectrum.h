// Magnitude spectrum of recent output, as visualisers read it.
#pragma once

namespace bw {

enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

class Spectrum {
public:
    // Largest bin count answered; the transform takes twice as many samples.
    static constexpr int kMaxBins = 256;
    // True when `bins` is a power of two from 1 to kMaxBins.
    static bool validBins(int bins);
    // Writes `bins` magnitudes of the 2 × bins `samples` (oldest first) under `window`:
    // bin k covers k × rate / (2 × bins) Hz, and a sine of amplitude A on a bin's
    // centre reads A / 2 there. False (out untouched) when `bins` is not valid.
    static bool compute(const float* samples, int bins, FFTWindow window, float* out);
};

}  // namespace bw
