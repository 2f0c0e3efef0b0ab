/*
 * Keeps tweens and callbacks sorted by start time and plays them by moving one playhead across
 * them. Placing a tween takes it over from the system and lengthens the loop where needed; once
 * playing has begun, the layout is closed. render turns a timeline point into a sweep, with a
 * rewinding sweep first when a loop restarts, and sweeps show tweens through their own goTo.
 * Callbacks may kill or restart the sequence midway, so a sweep checks the generation it was given
 * and stops.
 */
#include "platform/anim/TweenSequenceCore.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace bw {

TweenSequenceCore::TweenSequenceCore() : TweenCore(0, Ease::Linear) {}

// sweep holds references into items_ while callbacks run, so an item added then could leave them
// dangling.
bool TweenSequenceCore::editable(const char* op) const {
    if (started() || position() > 0 || killed() || nested()) {
        Log::warn(std::string(op) + ": the sequence already plays; it can no longer be changed");
        return false;
    }
    return true;
}

void TweenSequenceCore::place(Item item) {
    // upper_bound lands behind equal starts: with items at 0, 1 and 1, a new one at 1 goes to
    // index 3.
    auto at =
        std::upper_bound(items_.begin(), items_.end(), item.start, [](double s, const Item& i) { return s < i.start; });
    items_.insert(at, std::move(item));
}

bool TweenSequenceCore::insert(double at, const std::shared_ptr<TweenCore>& tween, const char* op) {
    if (!editable(op)) return false;
    if (!tween || tween->killed() || tween.get() == this) {
        Log::warn(std::string(op) + ": no live tween to place");
        return false;
    }
    if (tween->nested() || tween->started() || tween->position() > 0) {
        Log::warn(std::string(op) + ": the tween already plays on its own or in another sequence");
        return false;
    }
    // An endless tween's span is infinite and would make the sequence's length infinite too.
    if (tween->loops() < 0) {
        Log::warn(std::string(op) + ": an endless tween plays once inside a sequence");
        tween->setLoops(1, tween->loopType());
    }
    at = std::max(0.0, at);
    tween->markNested();
    tween->setPaused(false);
    lastStart_ = at;
    // The span counts delay and loops: a 0.5 s delay and two 1 s loops placed at 1 end at 3.5, so
    // a 3 s sequence grows to 3.5 and a 4 s one keeps its length.
    extendTo(at + tween->span());
    place({at, tween, nullptr});
    return true;
}

bool TweenSequenceCore::insertCallback(double at, Callback fn, const char* op) {
    if (!editable(op)) return false;
    at = std::max(0.0, at);
    lastStart_ = at;
    extendTo(at);
    if (fn) place({at, nullptr, std::make_shared<const Callback>(std::move(fn))});
    return true;
}

bool TweenSequenceCore::appendInterval(double seconds, const char* op) {
    if (!editable(op)) return false;
    // lastStart_ stays put, so a join after a pause still starts with the item before it.
    if (seconds > 0) extendTo(duration() + seconds);
    return true;
}

bool TweenSequenceCore::alive() const {
    if (!TweenCore::alive()) return false;
    for (auto& i : items_)
        if (i.tween && (i.tween->killed() || !i.tween->alive())) return false;
    return true;
}

bool TweenSequenceCore::matches(const Object* target) const {
    if (TweenCore::matches(target)) return true;
    for (auto& i : items_)
        if (i.tween && i.tween->matches(target)) return true;
    return false;
}

void TweenSequenceCore::onKilled() {
    for (auto& i : items_)
        if (i.tween) i.tween->dieSilently();
}

void TweenSequenceCore::onRestart() {
    playhead_ = -1;
    playheadLoop_ = 0;
}

void TweenSequenceCore::render(const Point& p, bool silent) {
    const uint32_t gen = generation();
    if (p.loop != playheadLoop_ && loopType() != LoopType::Yoyo && playhead_ > 0) {
        // A restarting loop rewinds every item to its start values first (in
        // reverse, so the earliest item's start wins), without callbacks.
        if (!sweep(playhead_, 0, true, gen)) return;
        playhead_ = -1;
    }
    playheadLoop_ = p.loop;
    // After an interruption playhead_ is left alone, since a restart may just have reset it.
    if (!sweep(playhead_, p.time, silent, gen)) return;
    // After a silent rewind to the start, items at 0 are still to come.
    playhead_ = silent && p.time <= 0 ? -1 : p.time;
}

bool TweenSequenceCore::sweep(double a, double b, bool silent, uint32_t gen) {
    auto show = [&](Item& i) {
        if (!i.tween->alive()) {
            dieSilently();
            return false;
        }
        // A playhead a hair past an item's start shows its start values exactly.
        double local = b - i.start;
        if (std::fabs(local) <= kTweenTimeEpsilon) local = 0;
        i.tween->goTo(local, silent);
        return !i.tween->killed() && !interrupted(gen);
    };
    if (b >= a) {
        for (size_t k = 0; k < items_.size(); ++k) {
            Item& i = items_[k];
            if (i.start > b) break;
            if (!i.tween) {
                // The range is open at a and closed at b: a callback at 2 fires on the step from
                // 1.9 to 2, not again from 2 to 2.1. A playhead of -1 lets one at 0 fire.
                if (!silent && i.start > a) {
                    fire(i.callback);
                    if (interrupted(gen)) return false;
                }
                continue;
            }
            if (i.start + i.tween->span() <= a) continue;  // already shown at its end
            if (!show(i)) return false;
        }
        return true;
    }
    for (size_t k = items_.size(); k-- > 0;) {
        Item& i = items_[k];
        if (i.start > a) continue;
        if (!i.tween) {
            // Mirrored going back: after a yoyo turns at 3, a callback at 3 does not fire a second
            // time.
            if (!silent && i.start >= b && i.start < a) {
                fire(i.callback);
                if (interrupted(gen)) return false;
            }
            continue;
        }
        if (i.start + i.tween->span() < b) continue;  // stays at its end
        if (!show(i)) return false;
    }
    return true;
}

}  // namespace bw
