// Making scene objects from templates.
//
// Node form: {"name", "active", "pos": [x,y,z], "rot": [ex,ey,ez] (Euler degrees),
//   "scale": [x,y,z], "tag", "components": [{"type": "...", "enabled": bool, ...fields}],
//   "children": [...]}. Every key is optional.
#pragma once
#include <string>

#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"

namespace bw {

// Builds a copy of the template under `parent` (a scene root when null):
// fields are applied, node references resolved, then every component is
// awoken and enabled. Null (logged) when the template is null.
GameObject* instantiate(const TemplatePtr& tpl, GameObject* parent = nullptr);
// Same from a node tree in memory; `name` identifies it in error lines.
GameObject* instantiateJson(const Json& node, GameObject* parent, const std::string& name);
// Loads the template at resPath (cached) and instantiates it.
GameObject* instantiate(const std::string& resPath, GameObject* parent = nullptr);

}  // namespace bw
