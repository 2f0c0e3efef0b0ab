// What a camera can see: its view volume, for skipping whatever lies wholly
// outside before the GPU is asked to draw it.
#pragma once
#include "platform/core/Math.h"

namespace bw {

class Camera;

class ViewFrustum {
public:
    // The volume of `cam` on a viewport of the given width / height.
    ViewFrustum(const Camera& cam, float aspect);
    // Whether any part of a sphere (world space) may be inside; never false for something visible.
    bool sees(Vec3 centre, float radius) const;

private:
    Mat4 view_;
    float near_, far_;
    float tanX_, tanY_, secX_, secY_;  // half-angle tangents and the plane-distance scales
};

}  // namespace bw
