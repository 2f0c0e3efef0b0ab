// The arithmetic a value tween needs, for every kind of value it can animate.
#pragma once
#include "platform/core/Math.h"

namespace bw::tweenmath {

inline float add(float a, float b) { return a + b; }
inline float sub(float a, float b) { return a - b; }
inline float times(float a, float k) { return a * k; }

inline Vec3 add(Vec3 a, Vec3 b) { return a + b; }
inline Vec3 sub(Vec3 a, Vec3 b) { return a - b; }
inline Vec3 times(Vec3 a, float k) { return a * k; }

inline Color add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color times(Color a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }

// a at 0 and b at 1 exactly; between (and beyond, for overshooting curves) a + (b - a) p.
template <class T>
T mix(const T& a, const T& b, float p) {
    if (p == 0) return a;
    if (p == 1) return b;
    return add(a, times(sub(b, a), p));
}

}  // namespace bw::tweenmath
