// A state's tracks bound to the nodes they move, resolved once when the state
// starts. Applies the state's pose at a time, optionally blended from the
// values the nodes had when a cross-fade began.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorState.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bw {

class AnimatorFloats;
class GameObject;

class AnimatorPose {
public:
    using MissingPath = std::function<void(const std::string& path)>;

    // Binds every track of `state` to the node at its path under `root`; `missing` hears each
    // path that names no node (those tracks do nothing).
    AnimatorPose(std::shared_ptr<const AnimatorState> state, GameObject& root, const MissingPath& missing);

    // Remembers the current values of every bound property as the start of a cross-fade.
    void captureFadeStart();
    // Writes the state's values at `time`; with weight < 1 they are blended from the captured start.
    void apply(float time, float weight) const;

private:
    struct Binding {
        const KeyframeTrack* track = nullptr;
        Ref<GameObject> node;
        Ref<AnimatorFloats> floats;
        float from[3] = {0, 0, 0};
        Quat fromRotation;
    };
    void write(const Binding& b, const float* value, float weight) const;

    std::shared_ptr<const AnimatorState> state_;  // owns the tracks the bindings point at
    std::vector<Binding> bindings_;
};

}  // namespace bw
