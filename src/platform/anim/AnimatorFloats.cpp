/*
 * Keeps a map of named floats on a node, filled from a template or by set and read back with a
 * fallback.
 */
#include "platform/anim/AnimatorFloats.h"

#include "platform/core/GameObject.h"

namespace bw {

void AnimatorFloats::describe(Fields<AnimatorFloats>& f) {
    f.custom("floats", [](AnimatorFloats& self, const Json& j, BindContext&) {
        if (!j.is_object()) return false;
        for (auto& [name, value] : j.items()) {
            float v = 0;
            // One unreadable value fails the whole field, though entries stored before it stay in
            // the map.
            if (!fromJson(value, v)) return false;
            self.values_[name] = v;
        }
        return true;
    });
}

AnimatorFloats& AnimatorFloats::on(GameObject& node) {
    // Reusing the existing component keeps every caller for a node on the same values.
    if (auto* existing = node.getComponent<AnimatorFloats>()) return *existing;
    return *node.addComponent<AnimatorFloats>();
}

float AnimatorFloats::get(const std::string& name, float fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

void AnimatorFloats::set(const std::string& name, float value) { values_[name] = value; }

}  // namespace bw
