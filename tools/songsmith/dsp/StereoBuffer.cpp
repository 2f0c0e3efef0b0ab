/*
 * Mixes clips into a fixed-length stereo buffer and measures the result. The length is taken from
 * the left channel alone, so both channels must stay equally long.
 */
#include "dsp/StereoBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace songsmith {

void StereoBuffer::addMono(const std::vector<float>& mono, size_t at, double gain, double pan) {
    // Pan maps to an angle from 0 to a quarter turn. The factor of root two makes the centre unity
    // gain on both sides, while hard left gives 1.414 and 0.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    float gl = static_cast<float>(gain * std::cos(angle) * std::numbers::sqrt2);
    float gr = static_cast<float>(gain * std::sin(angle) * std::numbers::sqrt2);
    // Testing `at` first matters because the subtraction is unsigned and would wrap for a start
    // past the end. A 20-frame clip at frame 90 of 100 adds 10 frames.
    size_t n = at < frames() ? std::min(mono.size(), frames() - at) : 0;
    for (size_t i = 0; i < n; ++i) {
        left[at + i] += mono[i] * gl;
        right[at + i] += mono[i] * gr;
    }
}

void StereoBuffer::addStereo(const StereoBuffer& clip, size_t at, double gain) {
    size_t n = at < frames() ? std::min(clip.frames(), frames() - at) : 0;
    float g = static_cast<float>(gain);
    for (size_t i = 0; i < n; ++i) {
        left[at + i] += clip.left[i] * g;
        right[at + i] += clip.right[i] * g;
    }
}

void StereoBuffer::mix(const StereoBuffer& other, double gain) {
    size_t n = std::min(frames(), other.frames());
    float g = static_cast<float>(gain);
    for (size_t i = 0; i < n; ++i) {
        left[i] += other.left[i] * g;
        right[i] += other.right[i] * g;
    }
}

float StereoBuffer::peak() const {
    float p = 0;
    for (size_t i = 0; i < frames(); ++i) p = std::max({p, std::abs(left[i]), std::abs(right[i])});
    return p;
}

double StereoBuffer::rms() const {
    if (frames() == 0) return 0;
    double sum = 0;
    for (size_t i = 0; i < frames(); ++i) sum += double(left[i]) * left[i] + double(right[i]) * right[i];
    return std::sqrt(sum / (2.0 * frames()));
}

}  // namespace songsmith
