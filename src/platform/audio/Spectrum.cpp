#include "platform/audio/Spectrum.h"

#include <array>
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

// Every window for every transform size, with its sum, made once: visualisers ask
// many times a second and the cosines cost more than the transform.
struct WindowTable {
    std::vector<double> weights;
    double gain = 0.0;
};

constexpr int kWindowKinds = static_cast<int>(FFTWindow::BlackmanHarris) + 1;
constexpr int kSizeSteps = 9;  // transform sizes 2, 4, ... 2 * kMaxBins

int sizeStep(int n) {
    int step = 0;
    while ((2 << step) < n) ++step;
    return step;
}

const WindowTable& windowTable(FFTWindow window, int n) {
    static const auto tables = [] {
        std::array<std::array<WindowTable, kSizeSteps>, kWindowKinds> all;
        for (int kind = 0; kind < kWindowKinds; ++kind) {
            for (int step = 0; step < kSizeSteps; ++step) {
                const int size = 2 << step;
                WindowTable& t = all[static_cast<size_t>(kind)][static_cast<size_t>(step)];
                t.weights.resize(static_cast<size_t>(size));
                for (int i = 0; i < size; ++i) {
                    double w = windowAt(static_cast<FFTWindow>(kind), i, size);
                    t.gain += w;
                    t.weights[static_cast<size_t>(i)] = w;
                }
            }
        }
        return all;
    }();
    int kind = static_cast<int>(window);
    // A value outside the enumeration weighs every sample alike, as windowAt() does.
    if (kind < 0 || kind >= kWindowKinds) kind = static_cast<int>(FFTWindow::Rectangular);
    return tables[static_cast<size_t>(kind)][static_cast<size_t>(sizeStep(n))];
}

// The twiddle factors of every stage up to the largest transform, each stage's made by
// the same running product a stage computed for itself before, so the values do not change.
struct Twiddles {
    // Stage of length 2 << s starts at offset (1 << s) - 1 and holds 1 << s factors.
    std::vector<std::complex<double>> factors;
    const std::complex<double>* stage(size_t len) const { return factors.data() + (len / 2 - 1); }
};

const Twiddles& twiddles() {
    static const Twiddles table = [] {
        Twiddles t;
        for (size_t len = 2; len <= 2 * static_cast<size_t>(Spectrum::kMaxBins); len <<= 1) {
            double ang = -2.0 * std::numbers::pi / static_cast<double>(len);
            std::complex<double> wl(std::cos(ang), std::sin(ang));
            std::complex<double> w(1.0, 0.0);
            for (size_t k = 0; k < len / 2; ++k) {
                t.factors.push_back(w);
                w *= wl;
            }
        }
        return t;
    }();
    return table;
}

// In-place iterative radix-2 transform; n is a power of two up to 2 * kMaxBins.
void fft(std::complex<double>* a, size_t n) {
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    const Twiddles& tw = twiddles();
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double>* w = tw.stage(len);
        for (size_t i = 0; i < n; i += len) {
            for (size_t k = 0; k < len / 2; ++k) {
                auto u = a[i + k], v = a[i + k + len / 2] * w[k];
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

}  // namespace

bool Spectrum::validBins(int bins) { return bins >= 1 && bins <= kMaxBins && (bins & (bins - 1)) == 0; }

bool Spectrum::compute(const float* samples, int bins, FFTWindow window, float* out) {
    if (!validBins(bins)) return false;
    const int n = 2 * bins;
    static_assert(2 << (kSizeSteps - 1) == 2 * kMaxBins);
    const WindowTable& table = windowTable(window, n);
    std::array<std::complex<double>, 2 * kMaxBins> a;
    for (int i = 0; i < n; ++i) a[static_cast<size_t>(i)] = samples[i] * table.weights[static_cast<size_t>(i)];
    const double gain = table.gain;
    fft(a.data(), static_cast<size_t>(n));
    for (int k = 0; k < bins; ++k) out[k] = static_cast<float>(std::abs(a[static_cast<size_t>(k)]) / gain);
    return true;
}

}  // namespace bw
