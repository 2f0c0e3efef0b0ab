// Named material floats of one node ("_Speed", "_Cutoff", ...): animator float
// tracks write here and the renderer reads them when it draws the node's
// meshes, so animations can drive shader values without knowing the renderer.
// Game code may write them too. A template may give start values:
//   {"type": "AnimatorFloats", "floats": {"_Speed": 3}}
#pragma once
#include <map>
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class AnimatorFloats : public Component {
public:
    static void describe(Fields<AnimatorFloats>& f);
    // The float store of `node`, added when the node has none.
    static AnimatorFloats& on(GameObject& node);

    // The value of `name`, or `fallback` when it was never set.
    float get(const std::string& name, float fallback = 0) const;
    // Sets `name` to `value`.
    void set(const std::string& name, float value);
    bool has(const std::string& name) const { return values_.count(name) > 0; }
    // Every value set so far, by name.
    const std::map<std::string, float>& values() const { return values_; }

private:
    std::map<std::string, float> values_;
};

}  // namespace bw
