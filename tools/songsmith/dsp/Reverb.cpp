/*
 * Runs each channel of the send through its own bank of delay lines and returns only the wet
 * signal. The output is as long as the input, so a tail that should ring on needs silence at the
 * end of the send.
 */
#include "dsp/Reverb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace songsmith {

namespace {
// Delay lengths tuned at 44.1 kHz; mutually prime enough not to ring together.
constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllpasses = {556, 441, 341, 225};
constexpr int kSpread = 23;

class Comb {
public:
    explicit Comb(int n) : buf_(n, 0.0f) {}
    // The sample read here was written a full buffer length ago. The low-pass in the loop dulls
    // each pass a little more, and feedback below 1 makes the tail die away.
    float process(float in, float feedback, float damp) {
        float out = buf_[pos_];
        store_ = out * (1.0f - damp) + store_ * damp;
        buf_[pos_] = in + store_ * feedback;
        if (++pos_ == buf_.size()) pos_ = 0;
        return out;
    }

private:
    std::vector<float> buf_;
    size_t pos_ = 0;
    float store_ = 0;
};

class Allpass {
public:
    explicit Allpass(int n) : buf_(n, 0.0f) {}
    float process(float in) {
        float b = buf_[pos_];
        buf_[pos_] = in + b * 0.5f;
        if (++pos_ == buf_.size()) pos_ = 0;
        return b - in;
    }

private:
    std::vector<float> buf_;
    size_t pos_ = 0;
};

std::vector<float> channel(const std::vector<float>& in, int spread, float feedback, float damp, size_t pre) {
    std::vector<Comb> combs;
    std::vector<Allpass> passes;
    for (int n : kCombs) combs.emplace_back(n + spread);
    for (int n : kAllpasses) passes.emplace_back(n + spread);
    std::vector<float> out(in.size(), 0.0f);
    for (size_t i = 0; i < in.size(); ++i) {
        // The input is scaled down because eight combs are summed and each builds up energy
        // through its feedback.
        float x = i >= pre ? in[i - pre] * 0.015f : 0.0f;
        float acc = 0;
        for (Comb& c : combs) acc += c.process(x, feedback, damp);
        for (Allpass& a : passes) acc = a.process(acc);
        out[i] = acc;
    }
    return out;
}
}  // namespace

StereoBuffer Reverb::process(const StereoBuffer& send) const {
    // Clamping room keeps feedback between 0.7 and 0.98, so the loops decay whatever the setting;
    // the default 0.82 gives about 0.93.
    float feedback = static_cast<float>(0.7 + 0.28 * std::clamp(room, 0.0, 1.0));
    float damp = static_cast<float>(std::clamp(damping, 0.0, 1.0) * 0.4);
    size_t pre = static_cast<size_t>(std::max(0.0, preDelay) * kSampleRate);
    StereoBuffer out;
    out.left = channel(send.left, 0, feedback, damp, pre);
    out.right = channel(send.right, kSpread, feedback, damp, pre);
    return out;
}

}  // namespace songsmith
