/*
 * Reads a light's template fields and takes its direction from the node's transform.
 */
#include "platform/render/Light.h"

#include "platform/core/Transform.h"

namespace bw {

void Light::describe(Fields<Light>& f) {
    f.add("color", &Light::color).add("intensity", &Light::intensity);
    f.custom("ambient", [](Light& l, const Json& j, BindContext&) {
        float grey = 0;
        // A number such as 0.2 becomes (0.2, 0.2, 0.2, 1); otherwise the value is read as a
        // colour.
        if (fromJson(j, grey)) {
            l.ambient = {grey, grey, grey, 1};
            return true;
        }
        return fromJson(j, l.ambient);
    });
}

Vec3 Light::direction() const { return transform().forward(); }

}  // namespace bw
