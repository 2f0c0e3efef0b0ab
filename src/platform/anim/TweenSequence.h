// Handle of a sequence: tweens, pauses and callbacks laid out on one timeline
// and played as one tween. Lay it out in the frame it was made; once it plays
// it can no longer be changed (such calls are logged and ignored).
//
//   Tween::sequence()
//       .append(Tween::scale(panel, 1.2f, 0.1f))
//       .append(Tween::scale(panel, 0.0f, 0.2f))
//       .onComplete(close);
#pragma once
#include "platform/anim/Tween.h"

namespace bw {

class TweenSequenceCore;

class TweenSequence : public Tween {
public:
    TweenSequence() = default;
    explicit TweenSequence(std::weak_ptr<TweenCore> core) : Tween(std::move(core)) {}

    // Plays `tween` after everything placed so far.
    TweenSequence& append(const Tween& tween);
    // Plays `tween` together with the item placed last, from the same moment.
    TweenSequence& join(const Tween& tween);
    // Plays `tween` from `atSeconds` after the sequence starts.
    TweenSequence& insert(float atSeconds, const Tween& tween);
    // Waits `seconds` before whatever is appended next.
    TweenSequence& appendInterval(float seconds);
    // Runs `fn` after everything placed so far has played.
    TweenSequence& appendCallback(Callback fn);
    // Runs `fn` at `atSeconds` after the sequence starts.
    TweenSequence& insertCallback(float atSeconds, Callback fn);

private:
    std::shared_ptr<TweenSequenceCore> sequenceCore() const;
};

}  // namespace bw
