/*
 * Turns a time entry into a distance along a path and puts its object there on each update,
 * leaving it alone when the inputs give no usable distance.
 */
#include "gameplay/GetPathPoint.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/path/BezierPath.h"

namespace bw {

void GetPathPoint::describe(Fields<GetPathPoint>& f) {
    f.ref("path", &GetPathPoint::path)
        .add("isRotation", &GetPathPoint::isRotation)
        .add("songTime", &GetPathPoint::songTime)
        .add("gongMenTime", &GetPathPoint::gongMenTime);
}

void GetPathPoint::update(float) {
    BezierPath* p = path.get();
    if (!p || !(songTime > 0)) return;
    float len = p->length();
    // With the default times 10 and 50, a path of length 200 gives 40.
    float d = std::clamp(gongMenTime / songTime * len, 0.0f, len);
    // A NaN slips through the clamp because its comparisons are false.
    if (!std::isfinite(d)) return;
    transform().setPosition(p->pointAt(d));
    if (isRotation) transform().setRotation(p->rotationAt(d));
}

}  // namespace bw
