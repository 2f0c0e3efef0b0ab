// A tween of one value read and written through functions: a position, a
// scale, one axis of either, a colour, an alpha or any value a setter takes.
#pragma once
#include <functional>
#include <utility>

#include "platform/anim/TweenCore.h"
#include "platform/anim/TweenValueMath.h"

namespace bw {

template <class T>
class TweenPropertyCore : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    // Animates from the getter's value at the start (after the delay) to `to`.
    TweenPropertyCore(float duration, T to, Getter get, Setter set)
        : TweenCore(duration), end_(to), get_(std::move(get)), set_(std::move(set)) {}
    // Animates from a fixed `from` to `to`; nothing is read.
    TweenPropertyCore(float duration, T from, T to, Setter set)
        : TweenCore(duration), from_(from), end_(to), set_(std::move(set)), fixedFrom_(true) {}

    bool setRelative(bool on) override {
        relative_ = on;
        return true;
    }

protected:
    void begin() override {
        if (!fixedFrom_ && get_) from_ = get_();
        to_ = relative_ ? tweenmath::add(from_, end_) : end_;
    }

    void render(const Point& p, bool) override {
        T v = tweenmath::mix(from_, to_, p.progress);
        if (int64_t cycle = cycleOf(p.loop))
            v = tweenmath::add(v, tweenmath::times(tweenmath::sub(to_, from_), static_cast<float>(cycle)));
        set_(v);
    }

private:
    T from_{}, to_{}, end_{};
    Getter get_;
    Setter set_;
    bool fixedFrom_ = false;
    bool relative_ = false;
};

}  // namespace bw
