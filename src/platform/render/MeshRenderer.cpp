#include "platform/render/MeshRenderer.h"

namespace bw {

bool MeshRenderer::parsePrimitive(const std::string& name, Primitive& out) {
    static const std::pair<const char*, Primitive> kNames[] = {{"cube", Primitive::Cube},
                                                               {"plane", Primitive::Plane},
                                                               {"quad", Primitive::Quad},
                                                               {"sphere", Primitive::Sphere},
                                                               {"cylinder", Primitive::Cylinder}};
    for (auto& [n, p] : kNames)
        if (name == n) {
            out = p;
            return true;
        }
    return false;
}

void MeshRenderer::describe(Fields<MeshRenderer>& f) {
    f.custom("mesh", [](MeshRenderer& m, const Json& j, BindContext&) {
        return j.is_string() && parsePrimitive(j.get<std::string>(), m.mesh);
    });
    f.add("color", &MeshRenderer::color).add("emission", &MeshRenderer::emission).add("texture", &MeshRenderer::texture);
}

}  // namespace bw
