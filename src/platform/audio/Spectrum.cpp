/*
 * Turns a block of real samples into normalised magnitudes: each sample is weighted by the window,
 * the block goes through an FFT, and the first half of the result is scaled by the sum of the
 * weights. The second half mirrors the first for real input, so it is not written.
 */
#include "platform/audio/Spectrum.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace bw {
namespace {

double windowAt(FFTWindow w, int i, int n) {
    // n is at least 2 here because compute() passes twice a valid bin count, so the divisor is
    // never zero. x runs from 0 at the first sample to 2π at the last.
    const double x = 2.0 * std::numbers::pi * i / (n - 1);
    switch (w) {
        case FFTWindow::Rectangular: return 1.0;
        case FFTWindow::Triangle: return 1.0 - std::fabs((i - (n - 1) / 2.0) / ((n - 1) / 2.0));
        case FFTWindow::Hamming: return 0.54 - 0.46 * std::cos(x);
        case FFTWindow::Hanning: return 0.5 - 0.5 * std::cos(x);
        case FFTWindow::Blackman: return 0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x);
        case FFTWindow::BlackmanHarris:
            return 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
    }
    return 1.0;
}

// In-place iterative radix-2 transform; n is a power of two.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the input in bit-reversed order, which the in-place butterflies need. j is i with its
    // bits reversed: for n = 8, i = 1 swaps with j = 4. The i < j test keeps a pair from being
    // swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        double ang = -2.0 * std::numbers::pi / static_cast<double>(len);
        std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0, 0.0);
            for (size_t k = 0; k < len / 2; ++k) {
                auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

}  // namespace

bool Spectrum::validBins(int bins) { return bins >= 1 && bins <= kMaxBins && (bins & (bins - 1)) == 0; }

bool Spectrum::compute(const float* samples, int bins, FFTWindow window, float* out) {
    if (!validBins(bins)) return false;
    const int n = 2 * bins;
    std::vector<std::complex<double>> a(static_cast<size_t>(n));
    double gain = 0.0;
    for (int i = 0; i < n; ++i) {
        double w = windowAt(window, i, n);
        // Dividing by this sum undoes the window's attenuation. With a rectangular window and 4
        // bins, a constant input of 1 gives 8 / 8 = 1 in bin 0.
        gain += w;
        a[static_cast<size_t>(i)] = samples[i] * w;
    }
    fft(a);
    for (int k = 0; k < bins; ++k) out[k] = static_cast<float>(std::abs(a[static_cast<size_t>(k)]) / gain);
    return true;
}

}  // namespace bw
