/*
 * Fills a mesh renderer's look from a template or from code. Template binding applies the material
 * first and then the renderer's own fields, so the latter win. Calling setMaterial later from code
 * overwrites those fields with whatever the material has.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/assets/JsonValue.h"
#include "platform/assets/Material.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"

namespace bw {

// Names match exactly, so "Cube" is refused; `out` is written only on a match.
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

bool MeshRenderer::setMaterial(const std::string& resPath) {
    auto m = Material::load(resPath);
    if (!m) {
        Log::error("MeshRenderer.setMaterial: no material '" + resPath + "'");
        return false;
    }
    // Only what the material gives is taken over. One with a texture but no colour changes the
    // texture and leaves the present colour.
    if (m->color) color = *m->color;
    if (m->texture) texture = *m->texture;
    if (m->emission) emission = *m->emission;
    readSurface(m->fields);
    material = resPath;
    return true;
}

void MeshRenderer::readSurface(const Json& j) {
    // A key of the wrong kind keeps the renderer's value, as the template binder does.
    if (j.contains("_EmissionMap")) fromJson(j["_EmissionMap"], emissionMap);
    // These keys are also bound in describe; a new surface key needs an entry in both places to
    // work from materials and templates alike.
    if (j.contains("_Sheen")) fromJson(j["_Sheen"], sheen);
    if (j.contains("_SheenPower")) fromJson(j["_SheenPower"], sheenPower);
    if (j.contains("_SoftFade")) fromJson(j["_SoftFade"], softFade);
}

bool MeshRenderer::setMainTexture(const std::string& resPath) {
    // Accepts PNG paths only. An atlas sprite's name has to be put in `texture` directly.
    if (resPath.empty() || !Resources::get().exists(resPath, ".png")) {
        Log::error("MeshRenderer.setMainTexture: no picture '" + resPath + "'");
        return false;
    }
    texture = resPath;
    return true;
}

void MeshRenderer::describe(Fields<MeshRenderer>& f) {
    // First, so that the renderer's own fields in the template override the material's.
    f.custom("material", [](MeshRenderer& m, const Json& j, BindContext&) {
        if (!j.is_string()) return false;
        // The result is not passed on: an unknown material is logged, the renderer keeps its
        // values and the field still counts as read.
        m.setMaterial(j.get<std::string>());
        return true;
    });
    f.custom("mesh", [](MeshRenderer& m, const Json& j, BindContext&) {
        // An unknown name or a value that is no string reports failure and keeps the present mesh.
        return j.is_string() && parsePrimitive(j.get<std::string>(), m.mesh);
    });
    f.add("color", &MeshRenderer::color)
        .add("emission", &MeshRenderer::emission)
        .add("texture", &MeshRenderer::texture)
        .add("_EmissionMap", &MeshRenderer::emissionMap)
        .add("_Sheen", &MeshRenderer::sheen)
        .add("_SheenPower", &MeshRenderer::sheenPower)
        .add("_SoftFade", &MeshRenderer::softFade);
}

}  // namespace bw
