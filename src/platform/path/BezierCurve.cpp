/*
 * Builds a chain of cubic segments from anchors or explicit controls and answers positions, frames
 * and nearest points by distance. Both setters end in rebuild(), which refreshes the arc-length
 * table and the point and up vector stored for each of its knots. A query wraps or clamps its
 * distance, has the table turn it into a parameter whose whole part is the segment and whose
 * fraction is t, and evaluates there. Roll is applied last, on top of the frame, so changing it
 * needs no rebuild.
 */
#include "platform/path/BezierCurve.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

constexpr double kTiny = 1e-12;
constexpr double kNearVertical = 0.9995;  // |forward.y| beyond which +y no longer fixes up
constexpr Vec3d kWorldUp{0, 1, 0};

// The part of v square to the unit vector n, normalised (zero when v is along n).
Vec3d squareTo(Vec3d v, Vec3d n) { return (v - n * dot(v, n)).normalized(); }

// Each branch divides by a root built from the largest usable diagonal term, which keeps the
// divisor away from zero. A half turn about z has the diagonal -1, -1, 1 and so a trace of -1; the
// last branch then gives s = 4, z = 1 and w = 0.
Quat quatFromAxes(Vec3d r, Vec3d u, Vec3d f) {
    // Columns of the rotation matrix are right, up, forward.
    double m00 = r.x, m10 = r.y, m20 = r.z, m01 = u.x, m11 = u.y, m21 = u.z, m02 = f.x, m12 = f.y, m22 = f.z;
    double tr = m00 + m11 + m22, x, y, z, w;
    if (tr > 0) {
        double s = std::sqrt(tr + 1.0) * 2;
        w = 0.25 * s, x = (m21 - m12) / s, y = (m02 - m20) / s, z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
        w = (m21 - m12) / s, x = 0.25 * s, y = (m01 + m10) / s, z = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
        w = (m02 - m20) / s, x = (m01 + m10) / s, y = 0.25 * s, z = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
        w = (m10 - m01) / s, x = (m02 + m20) / s, y = (m12 + m21) / s, z = 0.25 * s;
    }
    return Quat{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)}
        .normalized();
}

}  // namespace

void BezierCurve::setAnchors(const std::vector<Vec3d>& p, bool closed) {
    segments_.clear();
    closed_ = closed;
    firstAnchor_ = p.empty() ? Vec3d{} : p.front();
    const size_t n = p.size();
    if (n >= 2) {
        // Handles lie along the bisector of the directions to the neighbours, a
        // third of the way to each: close to a circle through evenly spaced anchors.
        std::vector<Vec3d> in(n), out(n);
        auto at = [&](size_t i, int step) { return p[(i + n + static_cast<size_t>(step + static_cast<int>(n))) % n]; };
        for (size_t i = 0; i < n; ++i) {
            bool interior = closed || (i > 0 && i + 1 < n);
            if (!interior) continue;
            Vec3d toPrev = p[i] - at(i, -1), toNext = at(i, 1) - p[i];
            Vec3d dir = (toPrev.normalized() + toNext.normalized()).normalized();
            // The two directions cancel where the path doubles straight back, leaving no bisector.
            // The way to the next anchor is used then, or the way from the previous one if the
            // next coincides with this anchor.
            if (dir.length() < 0.5) dir = toNext.length() > 0 ? toNext.normalized() : toPrev.normalized();
            // Handle lengths follow the neighbour on their own side: for anchors at 0, 3 and 9 on
            // a line, the middle one gets its handles at 2 and 5.
            in[i] = p[i] - dir * (toPrev.length() / 3);
            out[i] = p[i] + dir * (toNext.length() / 3);
        }
        if (!closed) {
            if (n == 2) {
                out[0] = p[0] + (p[1] - p[0]) * (1.0 / 3);
                in[1] = p[1] + (p[0] - p[1]) * (1.0 / 3);
            } else {
                // An end anchor has one neighbour and no bisector, so its handle goes halfway to
                // the neighbour's facing handle. This reads in[1] and out[n - 2], which the loop
                // above must have set.
                out[0] = p[0] + (in[1] - p[0]) * 0.5;
                in[n - 1] = p[n - 1] + (out[n - 2] - p[n - 1]) * 0.5;
            }
        }
        size_t count = closed ? n : n - 1;
        for (size_t i = 0; i < count; ++i) segments_.push_back({p[i], out[i], in[(i + 1) % n], p[(i + 1) % n]});
    }
    rebuild();
}

bool BezierCurve::setControls(const std::vector<Vec3d>& c, bool closed) {
    segments_.clear();
    closed_ = closed;
    firstAnchor_ = c.empty() ? Vec3d{} : c.front();
    bool fits;
    if (closed) {
        // Seven closed controls make two anchors: six points are used, the last segment ends at
        // point 0 again, and the result is false.
        size_t anchors = c.size() / 3;
        fits = c.size() % 3 == 0;
        for (size_t a = 0; a < anchors; ++a)
            segments_.push_back({c[3 * a], c[3 * a + 1], c[3 * a + 2], c[(3 * a + 3) % (anchors * 3)]});
    } else {
        // A single point fits and gives a curve without segments, which stays at firstAnchor_.
        // Eight points do not fit; the first seven still give two segments.
        fits = c.empty() || (c.size() - 1) % 3 == 0;
        for (size_t i = 0; i + 3 < c.size(); i += 3) segments_.push_back({c[i], c[i + 1], c[i + 2], c[i + 3]});
    }
    rebuild();
    return fits;
}

// Must run after every change to segments_, because the table and both knot arrays are derived
// from it and share one index. Knots are visited in order, since the up vector of a vertical knot
// is carried over from the one before.
void BezierCurve::rebuild() {
    table_.build(segments_);
    const auto& knots = table_.knots();
    knotPoints_.resize(knots.size());
    knotUps_.resize(knots.size());
    for (size_t k = 0; k < knots.size(); ++k) {
        knotPoints_[k] = evaluate(knots[k].u);
        Vec3d f = tangentAt(knots[k].u);
        // A curve that begins vertical has nothing to carry over and starts from -z, the up of a
        // road that headed along +z and was then pitched upwards.
        Vec3d carried = k > 0 ? knotUps_[k - 1] : squareTo({0, 0, -1}, f);
        knotUps_[k] = std::fabs(f.y) < kNearVertical ? squareTo(kWorldUp, f) : squareTo(carried, f);
        // The carried vector can itself lie along the tangent, which leaves nothing after the
        // projection; +x is then square enough to a near-vertical tangent to serve.
        if (knotUps_[k].length() < 0.5) knotUps_[k] = squareTo({1, 0, 0}, f);
    }
}

size_t BezierCurve::anchorCount() const {
    if (segments_.empty()) return 0;
    return closed_ ? segments_.size() : segments_.size() + 1;
}

double BezierCurve::segmentLength(size_t i) const { return table_.segmentStart(i + 1) - table_.segmentStart(i); }

double BezierCurve::wrapDistance(double d) const {
    double len = length();
    if (closed_ && len > 0) {
        // fmod keeps the sign of d: on a closed curve of length 100, 250 becomes 50, while -5
        // stays -5 and needs the length added to give 95.
        d = std::fmod(d, len);
        return d < 0 ? d + len : d;
    }
    return std::clamp(d, 0.0, len);
}

Vec3d BezierCurve::evaluate(double u) const {
    if (segments_.empty()) return firstAnchor_;
    // The end of the curve has u equal to the segment count. With three segments, u = 3 is held to
    // segment 2 and evaluated at t = 1.
    size_t i = std::min(static_cast<size_t>(std::max(u, 0.0)), segments_.size() - 1);
    return segments_[i].point(u - static_cast<double>(i));
}

Vec3d BezierCurve::tangentAt(double u) const {
    if (segments_.empty()) return {0, 0, 1};
    size_t i = std::min(static_cast<size_t>(std::max(u, 0.0)), segments_.size() - 1);
    const CubicSegment& seg = segments_[i];
    double t = u - static_cast<double>(i);
    Vec3d d = seg.derivative(t);
    // A handle lying on its anchor stops the curve there; the curve then leaves
    // along the second derivative (and arrives against it at t = 1).
    if (d.length() < kTiny) d = seg.secondDerivative(t) * (t > 0.5 ? -1.0 : 1.0);
    // If the second derivative vanishes as well, the chord of the segment gives the direction, and
    // +z stands in when the chord has no length either.
    if (d.length() < kTiny) d = seg.p3 - seg.p0;
    return d.length() < kTiny ? Vec3d{0, 0, 1} : d.normalized();
}

Vec3d BezierCurve::upAt(Vec3d f, size_t knot) const {
    if (std::fabs(f.y) < kNearVertical || knotUps_.empty()) return squareTo(kWorldUp, f);
    // The tangent has moved on since the knot, so the stored up is made square to it again.
    Vec3d up = squareTo(knotUps_[knot], f);
    return up.length() < 0.5 ? squareTo({1, 0, 0}, f) : up;
}

double BezierCurve::anchorRoll(size_t anchor) const {
    size_t n = anchorCount();
    if (n == 0) return 0;
    // Callers pass one past the last anchor on a closed curve: with four anchors, index 4 reads
    // the roll of anchor 0.
    anchor %= n;
    return anchor < roll_.size() ? roll_[anchor] : 0.0;
}

// Change of roll per unit of distance at an anchor, taken across both neighbouring segments. Rolls
// of 0, 30 and 90 degrees with lengths 10 and 20 between them give 90 / 30 = 3 at the middle
// anchor. Both segments meeting there use this value, so the roll passes through without a kink.
// At an open end only the one existing segment counts.
double BezierCurve::rollSlope(size_t i) const {
    size_t n = anchorCount(), segs = segments_.size();
    bool hasPrev = closed_ || i > 0, hasNext = closed_ || i + 1 < n;
    double lenPrev = hasPrev ? segmentLength((i + segs - 1) % segs) : 0;
    double lenNext = hasNext ? segmentLength(i % segs) : 0;
    double rPrev = hasPrev ? anchorRoll(i + n - 1) : anchorRoll(i);
    double rNext = hasNext ? anchorRoll(i + 1) : anchorRoll(i);
    double span = lenPrev + lenNext;
    return span > kTiny ? (rNext - rPrev) / span : 0.0;
}

double BezierCurve::rollAt(double d, size_t seg) const {
    if (roll_.empty() || segments_.empty()) return 0;
    double h = segmentLength(seg);
    if (h <= kTiny) return anchorRoll(seg);
    double x = std::clamp((d - table_.segmentStart(seg)) / h, 0.0, 1.0);
    return cubicHermite(anchorRoll(seg), rollSlope(seg), anchorRoll(seg + 1), rollSlope(seg + 1), h, x);
}

Vec3d BezierCurve::pointAt(double d) const { return evaluate(table_.lookup(wrapDistance(d)).u); }

CurveFrame BezierCurve::frameAt(double d) const {
    double dd = wrapDistance(d);
    ArcLengthTable::Lookup at = table_.lookup(dd);
    CurveFrame fr;
    fr.position = evaluate(at.u);
    fr.forward = tangentAt(at.u);
    Vec3d up0 = upAt(fr.forward, at.knot);
    Vec3d right0 = cross(up0, fr.forward);
    // On a join u is a whole number and selects the segment that starts there; at the very end the
    // index is held to the last one.
    size_t seg = segments_.empty() ? 0 : std::min(static_cast<size_t>(at.u), segments_.size() - 1);
    double roll = rollAt(dd, seg) * (kPi / 180.0);
    double c = std::cos(roll), s = std::sin(roll);
    // At a roll of 90 degrees right becomes the old up and up becomes the old right negated, so
    // the right edge rises.
    fr.up = up0 * c - right0 * s;
    fr.right = right0 * c + up0 * s;
    return fr;
}

Quat BezierCurve::rotationAt(double d) const {
    CurveFrame fr = frameAt(d);
    return quatFromAxes(fr.right, fr.up, fr.forward);
}

double BezierCurve::nearestDistance(Vec3d p) const {
    if (knotPoints_.empty()) return 0;
    size_t best = 0;
    double bestSq = 1e300;
    for (size_t k = 0; k < knotPoints_.size(); ++k) {
        Vec3d d = knotPoints_[k] - p;
        double sq = dot(d, d);
        if (sq < bestSq) bestSq = sq, best = k;
    }
    // Golden-section search over the spans on either side of the nearest knot.
    const auto& knots = table_.knots();
    // The stored points only choose where to search: the bracket runs from the knot before the
    // nearest to the knot after, cut off at the ends of the table.
    double lo = knots[best > 0 ? best - 1 : 0].s, hi = knots[std::min(best + 1, knots.size() - 1)].s;
    auto cost = [&](double s) {
        Vec3d d = pointAt(s) - p;
        return dot(d, d);
    };
    const double g = 0.6180339887498949;
    double a = hi - g * (hi - lo), b = lo + g * (hi - lo), fa = cost(a), fb = cost(b);
    // The golden ratio lets one of the two inner points serve again after each cut, so a step
    // costs a single new pointAt(). The bracket shrinks to 0.618 of its width each time; one 4
    // units wide needs about 46 steps to reach 1e-9.
    for (int i = 0; i < 80 && hi - lo > 1e-9; ++i) {
        if (fa < fb) {
            hi = b, b = a, fb = fa, a = hi - g * (hi - lo), fa = cost(a);
        } else {
            lo = a, a = b, fa = fb, b = lo + g * (hi - lo), fb = cost(b);
        }
    }
    return 0.5 * (lo + hi);
}

}  // namespace bw
