// Double-precision vector for path maths: a 5 km road needs sub-millimetre
// distances, which single floats cannot hold far from the origin.
#pragma once
#include <cmath>

#include "platform/core/Math.h"

namespace bw {

// The usual vector operations, in doubles; toFloat() rounds back for the engine.
struct Vec3d {
    double x = 0, y = 0, z = 0;
    constexpr Vec3d() = default;
    constexpr Vec3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    explicit constexpr Vec3d(Vec3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr Vec3d operator+(Vec3d o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3d operator-(Vec3d o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3d operator*(double s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3d operator-() const { return {-x, -y, -z}; }
    double length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3d normalized() const {
        double l = length();
        return l > 0 ? *this * (1.0 / l) : Vec3d{};
    }
    Vec3 toFloat() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
};

constexpr double dot(Vec3d a, Vec3d b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3d cross(Vec3d a, Vec3d b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Cubic Hermite interpolation over x in [0, 1] between values v0 and v1 whose
// slopes (per unit of the span) are m0 and m1, for a span of length h.
inline double cubicHermite(double v0, double m0, double v1, double m1, double h, double x) {
    double x2 = x * x, x3 = x2 * x;
    return (2 * x3 - 3 * x2 + 1) * v0 + (x3 - 2 * x2 + x) * h * m0 + (-2 * x3 + 3 * x2) * v1 + (x3 - x2) * h * m1;
}

// One cubic Bézier segment: anchors p0, p3 and handles p1, p2.
struct CubicSegment {
    Vec3d p0, p1, p2, p3;

    // The point at parameter t in [0, 1].
    Vec3d point(double t) const {
        double u = 1 - t;
        return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
    }
    // The derivative d point / dt at t.
    Vec3d derivative(double t) const {
        double u = 1 - t;
        return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
    }
    // The second derivative at t (used where the first one vanishes).
    Vec3d secondDerivative(double t) const { return (p2 - p1 * 2 + p0) * (6 * (1 - t)) + (p3 - p2 * 2 + p1) * (6 * t); }
};

}  // namespace bw
