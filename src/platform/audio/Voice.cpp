/*
 * Resamples a source into the mix through a sliding window of decoded frames. Each render() walks
 * pos_ forward by a fractional step; ensure() slides or refills the window under it, and
 * wrapOrStop() decides what happens at the end. seek() and stop() only move pos_, so the reader is
 * repositioned later, when ensure() finds the frame outside the window. render() also records an
 * anchor from which estimatedPosition() interpolates until the next render.
 */
#include "platform/audio/Voice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bw {
namespace {
constexpr int64_t kWindowFrames = 2048;
constexpr float kMaxPitch = 8.0f;
}  // namespace

// Sized for stereo, so a mono source uses only the first half.
Voice::Voice() { win_.resize(static_cast<size_t>(kWindowFrames) * 2); }

std::unique_ptr<SampleSource> Voice::setSource(std::unique_ptr<SampleSource> src) {
    std::swap(src_, src);
    channels_ = src_ ? std::clamp(src_->channels(), 1, 2) : 1;
    endFrame_ = src_ ? src_->lengthFrames() : -1;
    winStart_ = 0;
    winFrames_ = 0;
    eof_ = false;
    pos_ = 0;
    playing_ = false;
    anchorFrames_ = 0;
    history_.clear();
    return src;
}

void Voice::play() {
    if (src_) playing_ = true;
}

void Voice::stop() {
    playing_ = false;
    pos_ = 0;
    anchorFrames_ = 0;
    history_.clear();
}

void Voice::setVolume(float v) { volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Zero is kept: the step becomes 0 and a playing voice repeats one spot without advancing.
void Voice::setPitch(float p) { pitch_ = std::isfinite(p) ? std::clamp(p, 0.0f, kMaxPitch) : 1.0f; }

void Voice::seek(double frame) {
    if (!std::isfinite(frame) || frame < 0) frame = 0;
    if (endFrame_ > 0) frame = std::min(frame, static_cast<double>(endFrame_ - 1));
    pos_ = frame;
    anchorFrames_ = 0;
}

double Voice::estimatedPosition(double elapsedFrames) const {
    if (!playing_ || anchorFrames_ == 0) return pos_;
    // Capped at what was rendered: from anchor 1000 with step 0.5 and 512 frames, an elapsed 600
    // answers 1256.
    double e = std::clamp(elapsedFrames, 0.0, static_cast<double>(anchorFrames_));
    return anchorPos_ + e * anchorStep_;
}

bool Voice::ensure(int64_t frame) {
    const int64_t winEnd = winStart_ + winFrames_;
    // A frame equal to winEnd is simply the next one to read, so it needs no seek.
    if (frame < winStart_ || frame > winEnd) {
        // A seek, or a loop back to the start: restart the reader there.
        if (!src_->seek(frame)) return false;
        winStart_ = frame;
        winFrames_ = 0;
        eof_ = false;
    }
    if (frame + 1 < winStart_ + winFrames_) return true;
    if (!eof_) {
        // Frames before the wanted one are dropped to make room: at frame 2047 of a full window
        // from 0, one frame moves to the front and up to 2047 are read after it.
        int64_t drop = frame - winStart_;
        if (drop > 0) {
            std::memmove(win_.data(), win_.data() + drop * channels_,
                         sizeof(float) * static_cast<size_t>((winFrames_ - drop) * channels_));
            winStart_ += drop;
            winFrames_ -= drop;
        }
        while (winFrames_ < kWindowFrames) {
            int want = static_cast<int>(kWindowFrames - winFrames_);
            int got = src_->read(win_.data() + winFrames_ * channels_, want);
            if (got <= 0) {
                eof_ = true;
                endFrame_ = winStart_ + winFrames_;  // what the file really holds
                break;
            }
            winFrames_ += got;
        }
    }
    return frame < winStart_ + winFrames_;
}

bool Voice::wrapOrStop() {
    int64_t end = endFrame_ > 0 ? endFrame_ : winStart_ + winFrames_;
    if (!loop_ || end <= 0) {
        stop();
        return false;
    }
    // The remainder keeps the overshoot, so a loop stays in step: 1000.5 with end 1000 resumes at
    // 0.5.
    pos_ = std::fmod(pos_, static_cast<double>(end));
    anchorFrames_ = 0;  // the estimate would run past the end
    return true;
}

void Voice::render(float* out, int frames, int outRate, bool leftOnly) {
    if (!playing_ || !src_ || outRate <= 0) return;
    const double step = static_cast<double>(src_->rate()) / outRate * pitch_;
    anchorPos_ = pos_;
    anchorStep_ = step;
    anchorFrames_ = 0;
    if (leftOnly)
        renderFrames<true>(out, frames, step);
    else
        renderFrames<false>(out, frames, step);
}

template <bool kLeftOnly>
void Voice::renderFrames(float* out, int frames, double step) {
    bool estimating = true;
    for (int f = 0; f < frames; ++f) {
        auto i = static_cast<int64_t>(pos_);
        bool pastEnd = endFrame_ > 0 && i >= endFrame_;
        // Inside the window with the next frame loaded, ensure() has nothing to do.
        bool loaded = i >= winStart_ && i + 1 < winStart_ + winFrames_;
        if (pastEnd || (!loaded && !ensure(i))) {
            // Frames after a wrap are not counted, so anchorFrames_ stays 0 and
            // estimatedPosition() answers pos_ until the next render.
            estimating = false;
            if (!wrapOrStop()) return;
            i = static_cast<int64_t>(pos_);
            // Fails when the source cannot go back or has nothing there; stopping avoids reading
            // an empty window.
            if (!ensure(i)) {
                stop();
                return;
            }
        }
        const auto frac = static_cast<float>(pos_ - static_cast<double>(i));
        const float* a = frameAt(i);
        // The last frame has no successor, so it is blended with itself.
        const float* b = i + 1 < winStart_ + winFrames_ ? frameAt(i + 1) : a;
        float l = a[0] + (b[0] - a[0]) * frac;
        l *= volume_;
        out[2 * f] += l;
        if constexpr (!kLeftOnly) {
            float r = channels_ == 2 ? a[1] + (b[1] - a[1]) * frac : a[0] + (b[0] - a[0]) * frac;
            out[2 * f + 1] += r * volume_;
        }
        history_.push(l);
        pos_ += step;
        if (estimating) ++anchorFrames_;
    }
}

}  // namespace bw
