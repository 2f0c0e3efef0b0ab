// The time of a playing state. Advancing reports the stretches of state time
// that were crossed, one per pass, so every event between two frames is seen
// exactly once, however long the frame and however many loop boundaries it
// spans. The first stretch after a start (and after each loop boundary)
// includes its first instant, so an event at the start time fires too.
#pragma once
#include <vector>

namespace bw {

class AnimatorPlayhead {
public:
    struct Window {
        double from, to;
        bool includeFrom;
    };
    // A frame never reports more passes than this; the rest of a longer jump is skipped.
    static constexpr int kMaxPassesPerAdvance = 1000;

    // Starts at `startTime` seconds into a state `length` seconds long; a state of length 0 never loops.
    void start(double length, bool loop, double startTime);
    // Moves on by `delta` state seconds (nothing for delta <= 0), appending the windows crossed;
    // true when a non-looping state reached its end on this call.
    bool advance(double delta, std::vector<Window>& windows);

    // Seconds into the current pass.
    double time() const { return time_; }
    // Position in the current pass, 0..1 (1 once a non-looping state has ended).
    double normalized() const { return length_ > 0 ? time_ / length_ : (ended_ ? 1.0 : 0.0); }
    // Loop boundaries crossed since the start.
    long passes() const { return passes_; }
    bool ended() const { return ended_; }

private:
    double length_ = 0;
    double time_ = 0;
    bool loop_ = false;
    bool fresh_ = true;
    bool ended_ = false;
    long passes_ = 0;
};

}  // namespace bw
