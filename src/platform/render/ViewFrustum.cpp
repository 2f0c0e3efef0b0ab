#include "platform/render/ViewFrustum.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"

namespace bw {

ViewFrustum::ViewFrustum(const Camera& cam, float aspect) : view_(cam.viewMatrix()) {
    near_ = std::max(cam.nearPlane, 1e-4f);
    far_ = std::max(cam.farPlane, near_ * 1.001f);
    tanY_ = std::tan(std::clamp(cam.fov, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
    tanX_ = tanY_ * (aspect > 0 ? aspect : 1.0f);
    secY_ = std::sqrt(1 + tanY_ * tanY_);
    secX_ = std::sqrt(1 + tanX_ * tanX_);
}

bool ViewFrustum::sees(Vec3 centre, float radius) const {
    // Eye space looks down -z: depth is -z, and each side plane passes through the eye.
    Vec3 e = view_.transformPoint(centre);
    float depth = -e.z;
    if (depth + radius < near_ || depth - radius > far_) return false;
    if (std::fabs(e.x) - depth * tanX_ > radius * secX_) return false;
    if (std::fabs(e.y) - depth * tanY_ > radius * secY_) return false;
    return true;
}

}  // namespace bw
