#include "platform/anim/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/core/Log.h"

namespace bw {
namespace {

// Loops shorter than this play as no time at all: an endless loop of next to
// no length would otherwise spin through millions of loop ends in one frame.
constexpr double kMinLoopLength = 1e-4;

}  // namespace

TweenCore::TweenCore(float duration, Ease ease) : duration_(duration > 0 ? duration : 0), ease_(ease) {}

void TweenCore::setLoops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : (count == 0 ? 1 : count);
    loopType_ = type;
}

double TweenCore::loopLength() const { return duration_ < kMinLoopLength ? 0.0 : duration_; }

int64_t TweenCore::effectiveLoops() const {
    if (loopLength() == 0) return 1;
    if (stopAfter_ >= 0) return stopAfter_;
    return loops_;
}

double TweenCore::span() const {
    int64_t n = effectiveLoops();
    if (n < 0) return std::numeric_limits<double>::infinity();
    return delay_ + loopLength() * static_cast<double>(n);
}

bool TweenCore::matches(const Object* target) const {
    return target && (target_.id() == target || link_.id() == target);
}

int64_t TweenCore::loopsDoneAt(double tau) const {
    if (tau < -kTweenTimeEpsilon) return 0;
    double d = loopLength();
    if (d == 0) return 1;
    auto n = static_cast<int64_t>(std::floor((tau + kTweenTimeEpsilon) / d));
    int64_t limit = effectiveLoops();
    if (n < 0) n = 0;
    if (limit >= 0 && n > limit) n = limit;
    return n;
}

TweenCore::Point TweenCore::pointAt(int64_t loop, double local) const {
    double d = loopLength();
    double t = d > 0 ? std::clamp(local / d, 0.0, 1.0) : 1.0;
    bool backward = loopType_ == LoopType::Yoyo && (loop % 2) == 1;
    double along = backward ? 1.0 - t : t;
    Point p;
    p.loop = loop;
    p.progress = easeAt(ease_, static_cast<float>(along));
    // A linear timeline keeps full precision: sequences place their items by it.
    p.time = ease_ == Ease::Linear ? along * d : static_cast<double>(p.progress) * d;
    if (along >= 1.0) p.time = d;
    if (along <= 0.0) p.time = 0;
    return p;
}

void TweenCore::goTo(double pos, bool silent) {
    if (killed_) return;
    const uint32_t gen = generation_;
    pos = std::clamp(pos, 0.0, span());
    const bool replay = pos >= position_ && !silent;
    position_ = pos;
    const double tau = pos - delay_;
    if (!started_) {
        if (tau < -kTweenTimeEpsilon) return;  // still waiting out the delay
        started_ = true;
        begin();
    }
    const double d = loopLength();
    const int64_t loops = effectiveLoops();
    const int64_t done = loopsDoneAt(tau);
    if (replay) {
        // Every loop end crossed is shown and reported, so a sequence's
        // callbacks and an onLoopComplete see each loop finish in order.
        while (loopsDone_ < done) {
            int64_t j = loopsDone_++;
            render(pointAt(j, d), false);
            if (shownWithCallbacks() ? interrupted(gen) : stopped(gen)) return;
            if (onLoopComplete_) {
                fire(onLoopComplete_);
                if (interrupted(gen)) return;
            }
        }
    } else {
        loopsDone_ = done;
    }
    const bool finished = loops >= 0 && done >= loops;
    const bool onBoundary = done > 0 && tau - static_cast<double>(done) * d <= kTweenTimeEpsilon;
    if (finished || onBoundary) {
        if (!replay) render(pointAt(done - 1, d), silent);
    } else {
        // A hair past the start shows the start values exactly.
        double local = tau - static_cast<double>(done) * d;
        render(pointAt(done, local <= kTweenTimeEpsilon ? 0.0 : local), silent);
    }
    if (shownWithCallbacks() ? interrupted(gen) : stopped(gen)) return;
    if (!silent && onStep_) {
        fire(onStep_);
        if (interrupted(gen)) return;
    }
    if (!finished) {
        complete_ = false;
        return;
    }
    if (complete_) return;
    complete_ = true;
    if (!silent && onComplete_) {
        fire(onComplete_);
        if (interrupted(gen)) return;
    }
    if (!nested_ && autoKill_) kill();
}

void TweenCore::completeNow() {
    if (killed_ || nested_ || completing_) return;  // an onStep asking again while we get there
    ++generation_;                                  // whatever update called us must not carry on
    if (complete_) {
        if (autoKill_) kill();
        return;
    }
    if (effectiveLoops() < 0) stopAfter_ = loopsDone_ + 1;
    paused_ = false;
    completing_ = true;
    goTo(span(), false);
    completing_ = false;
}

void TweenCore::restartNow() {
    if (killed_ || nested_) return;
    ++generation_;
    stopAfter_ = -1;
    paused_ = false;
    if (started_) goTo(0, true);
    position_ = 0;
    loopsDone_ = 0;
    complete_ = false;
    onRestart();
}

void TweenCore::kill() {
    if (killed_) return;
    killed_ = true;
    ++generation_;
    onKilled();
    fire(onKill_);
}

void TweenCore::dieSilently() {
    if (killed_) return;
    killed_ = true;
    ++generation_;
    onKilled();
}

bool TweenCore::interrupted(uint32_t gen) {
    if (stopped(gen)) return true;
    if (!alive()) {
        dieSilently();
        return true;
    }
    return false;
}

void TweenCore::fire(const SharedCallback& fn) {
    if (!fn) return;
    SharedCallback keep = fn;  // the callback may replace itself while it runs
    try {
        (*keep)();
    } catch (const std::exception& e) {
        Log::error(std::string("Tween callback: ") + e.what());
    } catch (...) {
        Log::error("Tween callback: unknown exception");
    }
}

}  // namespace bw
