// Easing curves: map a tween's linear progress t in [0, 1] to the eased
// progress. Every curve answers exactly 0 at t <= 0 and exactly 1 at t >= 1,
// so a finished tween lands on its end value without rounding drift.
#pragma once

namespace bw {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress of `ease` at t; t is clamped to [0, 1]. Back and elastic
// curves overshoot outside [0, 1] between the ends.
float easeAt(Ease ease, float t);

// The curve's name as written in code ("OutQuad"), for logs and tests.
const char* easeName(Ease ease);

}  // namespace bw
