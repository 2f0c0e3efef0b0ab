// Named shader colours of one node, beside its material floats
// (AnimatorFloats): game code writes them and the world renderer reads them
// when it draws the node's meshes. The world shader knows two:
//   "_ColorL", "_ColorR"  the road lights: light of that colour added to the
//                         left and right side of the node's mesh (by its
//                         texture's u, 0 on the left, 1 on the right; a road
//                         runs 0 to 1 across its driving width), as strong
//                         as the colour's alpha.
#pragma once
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class ShaderColors : public Component {
public:
    // The colour store of `node`, added when the node has none.
    static ShaderColors& on(GameObject& node);

    // The value of `name`, or `fallback` when it was never set.
    Color get(const std::string& name, Color fallback = {0, 0, 0, 0}) const;
    void set(const std::string& name, Color value) { values_[name] = value; }
    bool has(const std::string& name) const { return values_.count(name) > 0; }

private:
    std::map<std::string, Color> values_;
};

}  // namespace bw
