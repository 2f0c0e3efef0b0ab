// One playing sound inside the mixer: a reader, a position, volume, pitch and
// loop. Every member is used under the mixer's lock; reading the source
// (decoding, seeking a file) happens only while the mixer renders.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/SampleHistory.h"
#include "platform/audio/SampleSource.h"

namespace bw {

class Voice {
public:
    Voice();
    // Installs a reader positioned at its start and rewinds; answers the old one so
    // the caller frees it outside the lock.
    std::unique_ptr<SampleSource> setSource(std::unique_ptr<SampleSource> src);
    bool hasSource() const { return src_ != nullptr; }

    // Starts or continues from the current position; nothing without a reader.
    void play();
    // Holds the position.
    void pause() { playing_ = false; }
    // Stops and rewinds to the start.
    void stop();
    bool playing() const { return playing_; }

    void setVolume(float v);
    float volume() const { return volume_; }
    // Playback speed and pitch together: 2 plays twice as fast, an octave up.
    void setPitch(float p);
    float pitch() const { return pitch_; }
    void setLoop(bool on) { loop_ = on; }
    bool loop() const { return loop_; }

    // Source frames from the start (fractional while resampling).
    double position() const { return pos_; }
    // Moves the position, clamped into the clip; the file is sought on the next render.
    void seek(double frame);
    // The position a listener hears `elapsedFrames` output frames after the last render began.
    double estimatedPosition(double elapsedFrames) const;
    int sourceRate() const { return src_ ? src_->rate() : 0; }
    int64_t lengthFrames() const { return src_ ? src_->lengthFrames() : 0; }

    // Adds `frames` stereo output frames at `outRate` into `out`. With `leftOnly` the
    // right channel of `out` is left as it is (nobody hears it; position, end and
    // history come out the same).
    void render(float* out, int frames, int outRate, bool leftOnly = false);
    // The latest left-channel output (after volume), oldest first.
    const SampleHistory& history() const { return history_; }

private:
    bool ensure(int64_t frame);  // frames `frame` and `frame + 1` loaded where they exist
    bool wrapOrStop();           // at the end: loop to the start or stop; false when stopped
    template <bool kLeftOnly>
    void renderFrames(float* out, int frames, double step);
    const float* frameAt(int64_t frame) const { return win_.data() + (frame - winStart_) * channels_; }

    std::unique_ptr<SampleSource> src_;
    int channels_ = 1;
    std::vector<float> win_;  // decoded frames [winStart_, winStart_ + winFrames_)
    int64_t winStart_ = 0;
    int64_t winFrames_ = 0;
    bool eof_ = false;
    int64_t endFrame_ = -1;  // known total length

    double pos_ = 0;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playing_ = false;

    double anchorPos_ = 0;   // position when the last render began
    int anchorFrames_ = 0;   // output frames rendered since, 0 = no estimate
    double anchorStep_ = 0;  // source frames per output frame in that render
    SampleHistory history_;
};

}  // namespace bw
