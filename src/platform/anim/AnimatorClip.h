// A set of animator states read from JSON: a clip resource such as
// "Animations/Car/Spin" (assets/Animations/Car/Spin.json) or an inline entry of
// an animator's "clips" field. A clip is either one state (see AnimatorState.h;
// a resource without "name" takes the last part of its path) or
// {"states": [state, ...]}. Loaded clips are cached and shared.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorState.h"

namespace bw {

class AnimatorClip {
public:
    // Parses a clip; bad states are logged with `source` and left out.
    static std::shared_ptr<const AnimatorClip> fromJson(const nlohmann::json& j, const std::string& source,
                                                        const std::string& fallbackName = "");
    // The clip at a resource path, loaded once through the live engine's resources; null (logged) when
    // missing or unreadable.
    static std::shared_ptr<const AnimatorClip> load(const std::string& resPath);

    const std::vector<std::shared_ptr<const AnimatorState>>& states() const { return states_; }

private:
    std::vector<std::shared_ptr<const AnimatorState>> states_;
};

}  // namespace bw
