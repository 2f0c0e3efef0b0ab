/*
 * Lays the road as a chain of cubic Bezier pieces, straights and arcs, then fits its length to the
 * song. build sorts the cues, lets Builder add pieces in double precision, and stretches or
 * shortens the last straight against the length measured on the rounded controls. Later queries
 * for distances and poses use that same rounded curve.
 */
#include "RoadLayout.h"

#include <algorithm>
#include <cmath>

namespace roadgen {
namespace {

using bw::Vec3;
using bw::Vec3d;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kShortestTurn = 20;  // units: shorter turns are not laid

// Template numbers carry three decimals.
float rounded(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    // A tiny negative such as -0.0004 rounds to negative zero, which compares equal to 0 and is
    // replaced by plain zero.
    return static_cast<float>(r == 0 ? 0.0 : r);
}
Vec3 roundedPoint(Vec3d p) { return {rounded(p.x), rounded(p.y), rounded(p.z)}; }

// Direction of travel and the right-hand side for a heading (yaw, degrees).
Vec3d headingDir(double yaw) { return {std::sin(yaw * kDeg), 0, std::cos(yaw * kDeg)}; }
Vec3d rightDir(double yaw) { return {std::cos(yaw * kDeg), 0, -std::sin(yaw * kDeg)}; }

// pts starts with one anchor and each piece adds two handles and an anchor. at and yaw hold the
// end of the last piece, so the next one starts there in the same direction and the joint has no
// kink.
struct Builder {
    std::vector<Vec3d> pts{Vec3d{}};
    Vec3d at{};
    double yaw = 0;

    void straight(double len) {
        if (len <= 0) return;
        Vec3d h = headingDir(yaw);
        pts.push_back(at + h * (len / 3));
        pts.push_back(at + h * (2 * len / 3));
        at = at + h * len;
        pts.push_back(at);
    }
    // A circular arc of `len` units turning by `deg` (one cubic; arcs here stay under 90 degrees).
    void arc(double len, double deg) {
        double theta = std::fabs(deg) * kDeg;
        // deg must not be zero, since theta divides here; build skips such cues. 160 units over 24
        // degrees give a radius of about 382.
        double radius = len / theta;
        double sign = deg > 0 ? 1 : -1;
        // The usual handle length for a cubic that follows a circular arc; in the same example
        // about 53.5 units.
        double handle = 4.0 / 3.0 * std::tan(theta / 4) * radius;
        Vec3d centre = at + rightDir(yaw) * (sign * radius);
        double endYaw = yaw + deg;
        Vec3d end = centre - rightDir(endYaw) * (sign * radius);
        pts.push_back(at + headingDir(yaw) * handle);
        pts.push_back(end - headingDir(endYaw) * handle);
        pts.push_back(end);
        at = end;
        yaw = endYaw;
    }
};

}  // namespace

double turnDegreesOf(int direction) {
    switch (direction) {
        case 1: return -12;
        case 2: return -24;
        case 3: return 12;
        case 4: return 24;
        default: return 0;
    }
}

RoadLayout RoadLayout::build(double songAllTime, const std::vector<TurnCue>& cuesIn, const LayoutOptions& o) {
    RoadLayout r;
    // At least a positive length is kept, because distanceAt divides by it.
    r.songAllTime_ = songAllTime > 0 ? songAllTime : 1;
    double total = r.songAllTime_ * o.unitsPerSecond;
    double lastTurnEnd = total - o.endStraightSeconds * o.unitsPerSecond;

    std::vector<TurnCue> cues = cuesIn;
    // Cues at the same time keep their given order; all but the last then have no room before the
    // next and are skipped.
    std::stable_sort(cues.begin(), cues.end(), [](const TurnCue& a, const TurnCue& b) { return a.time < b.time; });

    Builder b;
    double laid = 0;  // design distance reached
    for (size_t i = 0; i < cues.size(); ++i) {
        double deg = turnDegreesOf(cues[i].direction);
        double from = std::max(cues[i].time * o.unitsPerSecond, laid);
        double until = std::min(from + o.turnSeconds * o.unitsPerSecond, lastTurnEnd);
        // A cue at 10 s would turn from 800 to 960 units; another at 11 s cuts it off at 880.
        if (i + 1 < cues.size()) until = std::min(until, cues[i + 1].time * o.unitsPerSecond);
        // A skipped cue leaves laid as it was, so its stretch becomes part of the next straight.
        if (deg == 0 || until - from < kShortestTurn) continue;
        // At a heading of 24 degrees another 24 would make 48, over the default 40, so the road
        // turns back to 0.
        if (std::fabs(b.yaw + deg) > o.maxHeadingDeg) deg = -deg;
        b.straight(from - laid);
        b.arc(until - from, deg);
        r.turns_.push_back({from / o.unitsPerSecond, deg});
        laid = until;
    }
    // The last stretch runs straight to the end; its end is then nudged until
    // the path, as the game will read it, is exactly as long as the song.
    double rest = std::max(total - laid, 1.0);
    b.straight(rest);
    r.endHeading_ = b.yaw;
    Vec3d dir = headingDir(b.yaw);
    // rest is at least 1, so the straight surely added three points and the fourth from the end is
    // its start.
    Vec3d restStart = b.pts[b.pts.size() - 4];
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<Vec3> c;
        c.reserve(b.pts.size());
        for (const Vec3d& p : b.pts) c.push_back(roundedPoint(p));
        r.setControls(std::move(c));
        double miss = total - r.length();
        if (std::fabs(miss) < 1e-4) break;
        // Lengthening the final straight lengthens the path equally, so the miss can be added
        // directly; rounding can leave a little for another pass.
        rest += miss;
        size_t n = b.pts.size();
        b.pts[n - 3] = restStart + dir * (rest / 3);
        b.pts[n - 2] = restStart + dir * (2 * rest / 3);
        b.pts[n - 1] = restStart + dir * rest;
    }
    return r;
}

void RoadLayout::setControls(std::vector<Vec3> controls) {
    controls_ = std::move(controls);
    std::vector<Vec3d> wide;
    wide.reserve(controls_.size());
    for (Vec3 p : controls_) wide.emplace_back(p);
    curve_.setControls(wide, false);
}

double RoadLayout::distanceAt(double t) const {
    // Time is taken as a share of the song, so halfway through the song is halfway along the
    // measured road.
    double d = t / songAllTime_ * length();
    return std::clamp(d, 0.0, length());
}

Pose RoadLayout::poseAtDistance(double d, Vec3 offset) const {
    d = std::clamp(d, 0.0, length());
    bw::Quat rot = curve_.rotationAt(d);
    Vec3 p = curve_.pointAt(d).toFloat();
    return {p + rot.rotate(offset), rot};
}

}  // namespace roadgen
