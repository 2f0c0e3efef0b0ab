/*
 * Serves frames from a shared in-memory clip by copying from a private read position.
 */
#include "platform/audio/SampleSource.h"

#include <algorithm>
#include <cstring>

namespace bw {

int PcmSource::read(float* out, int frames) {
    int64_t left = data_->frames() - next_;
    // With 100 frames left and 512 asked for, n is 100; at the end it is 0.
    int n = static_cast<int>(std::clamp<int64_t>(left, 0, frames));
    if (n > 0) {
        const float* from = data_->samples.data() + next_ * data_->channels;
        std::memcpy(out, from, sizeof(float) * static_cast<size_t>(n * data_->channels));
        next_ += n;
    }
    return n;
}

bool PcmSource::seek(int64_t frame) {
    if (frame < 0 || frame > data_->frames()) return false;
    next_ = frame;
    return true;
}

}  // namespace bw
