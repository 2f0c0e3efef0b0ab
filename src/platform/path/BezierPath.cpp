/*
 * Puts a curve kept in the node's space behind queries in world units. Changed fields take effect
 * only after markChanged(), and the next query rebuilds the curve through curve(). Distances are
 * divided by the node's scale on the way in and multiplied by it on the way out, while points and
 * rotations go through its transform.
 */
#include "platform/path/BezierPath.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bw {

void BezierPath::describe(Fields<BezierPath>& f) {
    f.add("points", &BezierPath::points).add("controls", &BezierPath::controls);
    f.add("roll", &BezierPath::roll).add("closed", &BezierPath::closed);
}

void BezierPath::markChanged() {
    dirty_ = true;
    ++version_;
}

const BezierCurve& BezierPath::curve() const {
    if (!dirty_) return curve_;
    // The flag and the curve are mutable so that const queries can rebuild; the returned reference
    // is to the member, whose contents change with a later rebuild.
    dirty_ = false;
    auto wide = [](const std::vector<Vec3>& v) {
        std::vector<Vec3d> out;
        out.reserve(v.size());
        for (Vec3 p : v) out.emplace_back(p);
        return out;
    };
    if (!controls.empty()) {
        if (!curve_.setControls(wide(controls), closed))
            Log::error(strf("BezierPath: ", controls.size(), " controls on '",
                            gameObject() ? gameObject()->name() : std::string("?"),
                            "' do not make whole segments (anchor, out, in, anchor, ...); the rest is ignored"));
    } else {
        curve_.setAnchors(wide(points), closed);
    }
    curve_.setRoll(std::vector<double>(roll.begin(), roll.end()));
    return curve_;
}

float BezierPath::scale() const {
    // The absolute value keeps lengths positive on a mirrored node.
    float s = gameObject() ? std::fabs(transform().lossyScale().x) : 1.0f;
    return s > 1e-6f ? s : 1.0f;  // a flattened node still answers distances along its path
}

// A curve of 10 local units on a node of scale 2 is 20 long, and pointAt(20) divides back to 10.
float BezierPath::length() const { return static_cast<float>(curve().length() * scale()); }

Vec3 BezierPath::pointAt(float d) const {
    Vec3 local = curve().pointAt(d / scale()).toFloat();
    return gameObject() ? transform().localToWorld().transformPoint(local) : local;
}

Quat BezierPath::rotationAt(float d) const {
    Quat local = curve().rotationAt(d / scale());
    // The curve's rotation applies first, in node space, and the node's own turns the result into
    // the world.
    return gameObject() ? (transform().rotation() * local).normalized() : local;
}

float BezierPath::nearestDistance(Vec3 worldPoint) const {
    // The search runs in node space, so the point is brought there first.
    Vec3 local = gameObject() ? transform().worldToLocal().transformPoint(worldPoint) : worldPoint;
    return static_cast<float>(curve().nearestDistance(Vec3d(local)) * scale());
}

}  // namespace bw
