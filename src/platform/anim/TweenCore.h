// The timeline every tween and sequence shares: delay, loop duration, loop
// count and type, easing, play state and callbacks. A subclass only says how
// to capture its start (begin) and how to show one point of a loop (render);
// the timeline works out which loop and which point a time falls on, so a
// loop boundary or the end always lands on exact end values.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/anim/Ease.h"
#include "platform/anim/TweenLifeLink.h"
#include "platform/anim/TweenTypes.h"

namespace bw {

class Object;

// Times closer than this count as equal, so float frame steps that sum to a
// hair under a tween's length still end it on the frame they should.
constexpr double kTweenTimeEpsilon = 1e-5;

class TweenCore {
public:
    using Callback = std::function<void()>;
    using SharedCallback = std::shared_ptr<const Callback>;

    // One point of a loop as render sees it: eased progress (0 = start values,
    // 1 = end values) and the matching time in the loop, both already turned
    // round for the backward half of a yoyo.
    struct Point {
        int64_t loop = 0;
        float progress = 0;
        double time = 0;
    };

    explicit TweenCore(float duration, Ease ease = Ease::OutQuad);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // --- Settings (the Tween handle documents what each means to game code) ---
    // One loop, in seconds (a sequence: the end of its last item).
    double duration() const { return duration_; }
    // Seconds waited before the start; negative counts as 0.
    float delay() const { return delay_; }
    void setDelay(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
    // Loop count (-1 endless) and type; a count of 0 counts as 1.
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    void setLoops(int count, LoopType type);
    // The curve applied within each loop.
    Ease ease() const { return ease_; }
    void setEase(Ease e) { ease_ = e; }
    // Whether the tween runs on unscaled frame time.
    bool unscaledTime() const { return unscaled_; }
    void setUnscaledTime(bool on) { unscaled_ = on; }
    // Whether completing also kills (and so drops) the tween.
    bool autoKill() const { return autoKill_; }
    void setAutoKill(bool on) { autoKill_ = on; }
    // End values count from the start values; false when the tween has no such notion.
    virtual bool setRelative(bool on) { return false; }
    // What the tween animates (its identity for kill-by-target), and one more
    // object it lives on; it dies when either is destroyed.
    void setTarget(TweenLifeLink link) { target_ = std::move(link); }
    void setLink(TweenLifeLink link) { link_ = std::move(link); }
    bool hasTarget() const { return !target_.empty(); }
    // Callbacks; an empty function clears one.
    void setOnStep(Callback fn) { onStep_ = share(std::move(fn)); }
    void setOnComplete(Callback fn) { onComplete_ = share(std::move(fn)); }
    void setOnLoopComplete(Callback fn) { onLoopComplete_ = share(std::move(fn)); }
    void setOnKill(Callback fn) { onKill_ = share(std::move(fn)); }

    // --- State ---
    // Killed (or dead with its target): never plays again.
    bool killed() const { return killed_; }
    // A paused tween is not moved on by the system.
    bool paused() const { return paused_; }
    void setPaused(bool on) { paused_ = on; }
    // At its end (kept there when autoKill is off).
    bool complete() const { return complete_; }
    // The delay has passed and the start values are taken.
    bool started() const { return started_; }
    // Owned and played by a sequence, no longer by the system.
    bool nested() const { return nested_; }
    void markNested() { nested_ = true; }
    // Seconds played, delay included.
    double position() const { return position_; }
    // Delay plus every loop; infinite when endless.
    double span() const;
    // Whether everything the tween touches still exists.
    virtual bool alive() const { return target_.alive() && link_.alive(); }
    // Whether the tween animates or is linked to `target`.
    virtual bool matches(const Object* target) const;

    // --- Playback ---
    // Plays on by dt seconds (top-level ticking).
    void advance(double dt) { goTo(position_ + dt, false); }
    // Shows the tween at `pos` seconds. Forward, not silent: crossed loop ends
    // and the end raise their callbacks. Silent or backward: only values move.
    void goTo(double pos, bool silent);
    // Jumps to the end (an endless tween: the end of its running loop) and completes.
    void completeNow();
    // Back to the start values, then plays again from its delay.
    void restartNow();
    // Stops for good; onKill runs.
    void kill();
    // Stops for good without any callback (its target is gone).
    void dieSilently();

protected:
    // Captures the start values; called once, when the delay has passed.
    virtual void begin() {}
    // Shows one point of a loop.
    virtual void render(const Point& p, bool silent) = 0;
    // Whether showing a point may run callbacks (a sequence's items and callbacks do).
    virtual bool shownWithCallbacks() const { return false; }
    virtual void onKilled() {}
    virtual void onRestart() {}
    // How many whole changes an incremental loop adds on top of the first loop.
    int64_t cycleOf(int64_t loop) const { return loopType_ == LoopType::Incremental ? loop : 0; }
    uint32_t generation() const { return generation_; }
    // True when a callback just killed, restarted or completed this tween, or
    // destroyed its target (then it dies silently): the caller must stop.
    bool interrupted(uint32_t gen);
    // The cheap half of interrupted: killed, restarted or completed meanwhile (a value setter may do that).
    bool stopped(uint32_t gen) const { return killed_ || gen != generation_; }
    // Runs a callback, logging instead of letting an exception out.
    static void fire(const SharedCallback& fn);
    void extendTo(double length) {
        if (length > duration_) duration_ = length;
    }
    double loopLength() const;

private:
    static SharedCallback share(Callback fn) { return fn ? std::make_shared<const Callback>(std::move(fn)) : nullptr; }
    int64_t effectiveLoops() const;
    int64_t loopsDoneAt(double tau) const;
    Point pointAt(int64_t loop, double local) const;

    double duration_;
    float delay_ = 0;
    int loops_ = 1;
    int64_t stopAfter_ = -1;  // set when an endless tween is completed
    LoopType loopType_ = LoopType::Restart;
    Ease ease_;
    bool unscaled_ = false;
    bool autoKill_ = true;
    TweenLifeLink target_, link_;
    SharedCallback onStep_, onComplete_, onLoopComplete_, onKill_;

    double position_ = 0;
    int64_t loopsDone_ = 0;
    uint32_t generation_ = 0;
    bool started_ = false;
    bool complete_ = false;
    bool paused_ = false;
    bool killed_ = false;
    bool nested_ = false;
    bool completing_ = false;
};

}  // namespace bw
