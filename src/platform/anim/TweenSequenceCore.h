// A sequence: tweens and callbacks placed on one timeline, played as one tween
// (with its own delay, loops and callbacks). Items are laid out before the
// sequence starts; each tween takes its start values when the playhead first
// reaches it, so a tween that follows another starts where that one ended.
// Incremental loops of a whole sequence replay it as Restart loops do.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/TweenCore.h"

namespace bw {

class TweenSequenceCore : public TweenCore {
public:
    TweenSequenceCore();

    // Places `tween` at `at` seconds. Answers false, and logs why under `op`,
    // when it cannot be placed: the sequence or the tween already plays, or the
    // tween is dead or already placed. An endless tween plays once here.
    bool insert(double at, const std::shared_ptr<TweenCore>& tween, const char* op);
    // Places a callback at `at` seconds; false when the sequence already plays.
    bool insertCallback(double at, Callback fn, const char* op);
    // Lengthens the sequence by `seconds` of nothing.
    bool appendInterval(double seconds, const char* op);
    // Where the item placed last starts (join places the next one there).
    double lastStart() const { return lastStart_; }

    bool alive() const override;
    bool matches(const Object* target) const override;

protected:
    void render(const Point& p, bool silent) override;
    bool shownWithCallbacks() const override { return true; }
    void onKilled() override;
    void onRestart() override;

private:
    struct Item {
        double start;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        SharedCallback callback;
    };
    bool editable(const char* op) const;
    void place(Item item);
    // Moves the playhead from a to b, showing the items in between in time order
    // (reverse order going back). False when a callback interrupted the sequence.
    bool sweep(double a, double b, bool silent, uint32_t gen);

    std::vector<Item> items_;  // by start time; equal starts keep the order they were placed in
    double lastStart_ = 0;
    double playhead_ = -1;  // -1: before the start, so items at 0 are still to come
    int64_t playheadLoop_ = 0;
};

}  // namespace bw
