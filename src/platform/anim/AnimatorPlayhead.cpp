/*
 * Tracks the time within a state and reports each advance as windows of crossed time, from which
 * the caller picks events.
 */
#include "platform/anim/AnimatorPlayhead.h"

#include <algorithm>
#include <cmath>

namespace bw {

void AnimatorPlayhead::start(double length, bool loop, double startTime) {
    length_ = std::max(length, 0.0);
    // A zero length must not loop: fmod would divide by zero and each pass would use up no time.
    loop_ = loop && length_ > 0;
    if (loop_) {
        time_ = std::fmod(std::max(startTime, 0.0), length_);
    } else {
        time_ = std::clamp(startTime, 0.0, length_);
    }
    fresh_ = true;
    ended_ = false;
    passes_ = 0;
}

bool AnimatorPlayhead::advance(double delta, std::vector<Window>& windows) {
    if (ended_ || !(delta > 0)) return false;
    if (!loop_) {
        double to = std::min(time_ + delta, length_);
        windows.push_back({time_, to, fresh_});
        fresh_ = false;
        time_ = to;
        // A zero-length state ends on its first positive advance, with the window 0 to 0.
        ended_ = time_ >= length_;
        return ended_;
    }
    double rest = delta;
    for (int pass = 0; rest > 0; ++pass) {
        double room = length_ - time_;
        // With length 1, time 0.75 and delta 0.5, the windows are 0.75 to 1 and 0 to 0.25. Landing
        // exactly on the end already starts the next pass.
        if (rest < room) {
            windows.push_back({time_, time_ + rest, fresh_});
            fresh_ = false;
            time_ += rest;
            break;
        }
        windows.push_back({time_, length_, fresh_});
        rest -= room;
        time_ = 0;
        fresh_ = true;
        ++passes_;
        if (pass + 1 >= kMaxPassesPerAdvance) {
            // A runaway jump (a tiny loop and a huge frame): land where the time says, events unseen.
            time_ = std::fmod(rest, length_);
            fresh_ = false;
            break;
        }
    }
    return false;
}

}  // namespace bw
