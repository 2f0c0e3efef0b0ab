/*
 * Finds or adds a node's colour store and looks colours up in it by name, without inserting an
 * entry for a missing one.
 */
#include "platform/render/ShaderColors.h"

#include "platform/core/GameObject.h"

namespace bw {

ShaderColors& ShaderColors::on(GameObject& node) {
    if (auto* existing = node.getComponent<ShaderColors>()) return *existing;
    return *node.addComponent<ShaderColors>();
}

Color ShaderColors::get(const std::string& name, Color fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

}  // namespace bw
