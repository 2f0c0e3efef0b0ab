// Two channels of float samples at the song's sample rate.
#pragma once
#include <cstddef>
#include <vector>

namespace songsmith {

constexpr double kSampleRate = 44100.0;

struct StereoBuffer {
    std::vector<float> left, right;

    explicit StereoBuffer(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    size_t frames() const { return left.size(); }
    void resize(size_t frames) {
        left.resize(frames, 0.0f);
        right.resize(frames, 0.0f);
    }
    // Adds `mono` starting at frame `at`, panned -1 (left) .. +1 (right) at equal power; frames past the end are
    // dropped.
    void addMono(const std::vector<float>& mono, size_t at, double gain, double pan);
    // Adds `clip` starting at frame `at`, scaled by `gain`; frames past the end are dropped.
    void addStereo(const StereoBuffer& clip, size_t at, double gain);
    // Adds `other` scaled by `gain`, frame by frame, over the shorter of the two lengths.
    void mix(const StereoBuffer& other, double gain);
    // The largest absolute sample of either channel.
    float peak() const;
    // Root-mean-square level over both channels.
    double rms() const;
};

}  // namespace songsmith
