/*
 * Turns chained layout calls into edits of one shared sequence core, giving each edit a time and
 * the call's own name for log warnings; when no sequence core is found, a call does nothing and
 * still returns the handle.
 */
#include "platform/anim/TweenSequence.h"

#include "platform/anim/TweenSequenceCore.h"

namespace bw {

std::shared_ptr<TweenSequenceCore> TweenSequence::sequenceCore() const {
    return std::dynamic_pointer_cast<TweenSequenceCore>(core());
}

TweenSequence& TweenSequence::append(const Tween& tween) {
    if (auto s = sequenceCore()) s->insert(s->duration(), tween.core(), "TweenSequence.append");
    return *this;
}

TweenSequence& TweenSequence::join(const Tween& tween) {
    // An interval leaves lastStart() alone: after a 1 s tween at 0 and appendInterval(0.5), join
    // still places at 0, while append would place at 1.5.
    if (auto s = sequenceCore()) s->insert(s->lastStart(), tween.core(), "TweenSequence.join");
    return *this;
}

TweenSequence& TweenSequence::insert(float atSeconds, const Tween& tween) {
    if (auto s = sequenceCore()) s->insert(atSeconds, tween.core(), "TweenSequence.insert");
    return *this;
}

TweenSequence& TweenSequence::appendInterval(float seconds) {
    if (auto s = sequenceCore()) s->appendInterval(seconds, "TweenSequence.appendInterval");
    return *this;
}

TweenSequence& TweenSequence::appendCallback(Callback fn) {
    if (auto s = sequenceCore()) s->insertCallback(s->duration(), std::move(fn), "TweenSequence.appendCallback");
    return *this;
}

TweenSequence& TweenSequence::insertCallback(float atSeconds, Callback fn) {
    if (auto s = sequenceCore()) s->insertCallback(atSeconds, std::move(fn), "TweenSequence.insertCallback");
    return *this;
}

}  // namespace bw
