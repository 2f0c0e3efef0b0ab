/*
 * Builds the echoes by reading its own output one delay back, so frames must be computed in order.
 * The output is as long as the send, and echoes past its end are lost.
 */
#include "dsp/StereoDelay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace songsmith {

StereoBuffer StereoDelay::process(const StereoBuffer& send) const {
    StereoBuffer out(send.frames());
    // At least one frame of delay keeps the loop from reading a frame not yet written; 0.375 s
    // gives 16538.
    size_t d = std::max<size_t>(1, static_cast<size_t>(std::lround(seconds * kSampleRate)));
    double fb = std::clamp(feedback, 0.0, 0.9);
    double a = 1.0 - std::exp(-2.0 * std::numbers::pi * damping / kSampleRate);
    double lpL = 0, lpR = 0;
    // Ping-pong: the left input echoes first on the right, and each echo crosses over.
    for (size_t i = 0; i < send.frames(); ++i) {
        double fromL = i >= d ? out.left[i - d] : 0.0;
        double fromR = i >= d ? out.right[i - d] : 0.0;
        double inL = i >= d ? send.left[i - d] : 0.0;
        double inR = i >= d ? send.right[i - d] : 0.0;
        lpL += a * (fromR * fb - lpL);
        lpR += a * (fromL * fb - lpR);
        out.left[i] = static_cast<float>(inR + lpL);
        out.right[i] = static_cast<float>(inL + lpR);
    }
    return out;
}

}  // namespace songsmith
