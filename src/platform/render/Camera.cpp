#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace bw {

void Camera::describe(Fields<Camera>& f) {
    f.add("fov", &Camera::fov).add("near", &Camera::nearPlane).add("far", &Camera::farPlane);
    f.add("clearColor", &Camera::clearColor).add("depth", &Camera::depth).add("clear", &Camera::clear);
    f.add("fog", &Camera::fog).add("fogColor", &Camera::fogColor);
    f.add("fogStart", &Camera::fogStart).add("fogEnd", &Camera::fogEnd);
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    Mat4 engineView = Mat4::trs(t.position(), t.rotation(), {1, 1, 1}).inverseAffine();
    // The engine looks along +z with x right; GL looks along -z. Mirroring z
    // leaves the picture as it was: x stays right and y up on the screen.
    Mat4 mirrorZ = Mat4::trs({0, 0, 0}, {}, {1, 1, -1});
    return mirrorZ * engineView;
}

Mat4 Camera::projectionMatrix(float aspect) const {
    float n = std::max(nearPlane, 1e-4f);
    float f = std::max(farPlane, n * 1.001f);
    return Mat4::perspective(std::clamp(fov, 1.0f, 179.0f), aspect > 0 ? aspect : 1.0f, n, f);
}

}  // namespace bw
