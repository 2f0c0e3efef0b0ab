/*
 * Parses hex colours and does the quaternion and 4x4 matrix arithmetic. Rotations are built from
 * angles as quaternions, blended or applied to vectors in that form, and become matrix columns
 * when a transform is composed. Matrices are filled from 16-float arrays written column by column,
 * and the product, point transform and inverse index them the same way. Rotating a vector and
 * blending expect unit quaternions; they don't normalize their input first.
 */
#include "platform/core/Math.h"

#include <cstdlib>
#include <cstring>

namespace bw {

bool Color::parseHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so the six-digit form is opaque. For example #FF8000 gives 255, 128, 0,
    // 255, which becomes about 1, 0.502, 0, 1.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[1 + i * 2 + k];
            int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
            // out is assigned only after every digit has passed, so a failed parse leaves the
            // caller's colour untouched.
            if (d < 0) return false;
            byte = byte * 16 + static_cast<unsigned>(d);
        }
        v[i] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

Quat Quat::axisAngle(Vec3 axis, float deg) {
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

// The rightmost factor acts first, so this product turns about z, then x, then y. toEuler relies
// on exactly this order.
Quat Quat::euler(Vec3 deg) {
    return axisAngle({0, 1, 0}, deg.y) * axisAngle({1, 0, 0}, deg.x) * axisAngle({0, 0, 1}, deg.z);
}

static float wrap360(float deg) {
    // fmod keeps the sign of its input: -90 stays -90 and needs the added turn to become 270.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0;  // fold tiny negatives that rounded up
    return r;
}

Vec3 Quat::toEuler() const {
    Quat q = normalized();
    // Matrix entries of R = Ry * Rx * Rz that isolate each angle.
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    // In this rotation order m12 is minus the sine of the x angle. Rounding can push it just past
    // 1, where asin would return NaN, hence the clamp.
    float sx = -m12;
    if (sx > 1) sx = 1;
    if (sx < -1) sx = -1;
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) > 0.99999f) {  // gimbal lock: fold z into y
        ez = 0;
        ey = std::atan2(-m20, m00);
    } else {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    }
    return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

// Equals q * v * inverse(q) for a unit quaternion, but needs only two cross products. A quaternion
// of another length would also distort the vector.
Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // A zero quaternion has no direction to keep, so it becomes the identity instead of dividing
    // by zero.
    if (l <= 0) return {};
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation. Flipping b when the dot product is negative makes the blend
    // take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations would divide by a sine close to zero, so they are blended linearly
    // and brought back to unit length.
    if (d > 0.9995f) {
        return Quat{lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t), lerp(a.w, b.w, t)}.normalized();
    }
    float th = std::acos(d);
    float sa = std::sin((1 - t) * th) / std::sin(th), sb = std::sin(t * th) / std::sin(th);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
    Mat4 o;
    // Each column is a rotated unit axis times its scale, so a point is scaled first, then
    // rotated, then moved by t.
    Vec3 cx = r.rotate({1, 0, 0}) * s.x, cy = r.rotate({0, 1, 0}) * s.y, cz = r.rotate({0, 0, 1}) * s.z;
    float v[16] = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
    std::memcpy(o.m, v, sizeof v);
    return o;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float n, float f) {
    Mat4 o;
    float k = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    // Visible points have negative z, and the -1 puts -z into w. After the divide, z = -n lands on
    // -1 and z = -f on 1. n and f must differ, and aspect must not be zero.
    float v[16] = {k / aspect, 0, 0, 0, 0, k, 0, 0, 0, 0, (f + n) / (n - f), -1, 0, 0, 2 * f * n / (n - f), 0};
    std::memcpy(o.m, v, sizeof v);
    return o;
}

Mat4 Mat4::ortho(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    // Maps each range onto -1..1: with l = 0 and r = 720, x = 720 gives 2 - 1 = 1. Opposite bounds
    // must differ.
    float v[16] = {2 / (r - l),
                   0,
                   0,
                   0,
                   0,
                   2 / (t - b),
                   0,
                   0,
                   0,
                   0,
                   -2 / (f - n),
                   0,
                   -(r + l) / (r - l),
                   -(t + b) / (t - b),
                   -(f + n) / (f - n),
                   1};
    std::memcpy(o.m, v, sizeof v);
    return o;
}

// The result applies o first and then this matrix.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + rr] * o.m[c * 4 + k];
            r.m[c * 4 + rr] = s;
        }
    return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Mat4 Mat4::inverseAffine() const {
    // Inverse of the upper 3x3 by cofactors, then the translation.
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 r;
    // A matrix that flattens space has no inverse, and the identity is returned. Very small scales
    // count too: 0.00001 on each axis gives a determinant of 1e-15.
    if (std::fabs(det) < 1e-12f) return r;
    float inv = 1.0f / det;
    float n[9] = {A * inv, -(b * i - c * h) * inv, (b * f - c * e) * inv,
                  B * inv, (a * i - c * g) * inv,  -(a * f - c * d) * inv,
                  C * inv, -(a * h - b * g) * inv, (a * e - b * d) * inv};
    // n is row-major; store column-major.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) r.m[col * 4 + row] = n[row * 3 + col];
    Vec3 t{m[12], m[13], m[14]};
    // Undoing p' = M * p + t gives p = inverse(M) * p' - inverse(M) * t, so the old translation
    // goes through the inverted 3x3 and is negated.
    for (int row = 0; row < 3; ++row) r.m[12 + row] = -(n[row * 3] * t.x + n[row * 3 + 1] * t.y + n[row * 3 + 2] * t.z);
    return r;
}

}  // namespace bw
