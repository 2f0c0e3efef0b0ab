/*
 * Feeds a node's world position into a ribbon of samples each update and keeps the resulting
 * points for drawing. The ribbon holds the history, while points_ is only the output of the last
 * build, so clear() has to empty both.
 */
#include "platform/fx/Trail.h"

#include "platform/assets/Material.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bw {

void Trail::describe(Fields<Trail>& f) {
    // These values sit inside the nested settings struct, which a pointer to a Trail member cannot
    // reach, so each gets its own reader.
    f.custom("time", [](Trail& t, const Json& j, BindContext&) { return fromJson(j, t.settings.time); });
    f.custom("minVertexDistance",
             [](Trail& t, const Json& j, BindContext&) { return fromJson(j, t.settings.minVertexDistance); });
    f.custom("startWidth", [](Trail& t, const Json& j, BindContext&) { return fromJson(j, t.settings.startWidth); });
    f.custom("endWidth", [](Trail& t, const Json& j, BindContext&) { return fromJson(j, t.settings.endWidth); });
    f.custom("startColor", [](Trail& t, const Json& j, BindContext&) { return fromJson(j, t.settings.startColor); });
    f.custom("endColor", [](Trail& t, const Json& j, BindContext&) { return fromJson(j, t.settings.endColor); });
    f.add("emitting", &Trail::emitting).add("material", &Trail::material).add("softFade", &Trail::softFade);
}

bool Trail::setMaterial(const std::string& resPath) {
    if (!Material::load(resPath)) {
        Log::error("Trail.setMaterial: no material '" + resPath + "'");
        return false;
    }
    material = resPath;
    return true;
}

void Trail::clear() {
    ribbon_.clear();
    points_.clear();
}

void Trail::update(float dt) {
    Vec3 head = transform().position();
    // Advancing also runs with emitting off, so the old samples expire before the ribbon is built.
    ribbon_.advance(dt, head, emitting, settings);
    ribbon_.build(head, emitting, settings, points_);
}

}  // namespace bw
