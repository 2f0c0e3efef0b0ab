/*
 * Turns clip JSON into a shared, read-only list of states. Both the one-state form and the
 * "states" list go through the same helper, which drops any state that AnimatorState::fromJson
 * rejects, so parsing yields a clip that may be empty but is not null. Loading by path adds the
 * engine's resource cache on top.
 */
#include "platform/anim/AnimatorClip.h"

#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bw {

std::shared_ptr<const AnimatorClip> AnimatorClip::fromJson(const nlohmann::json& j, const std::string& source,
                                                           const std::string& fallbackName) {
    auto clip = std::make_shared<AnimatorClip>();
    auto addState = [&](const nlohmann::json& node, const std::string& fallback) {
        if (auto state = AnimatorState::fromJson(node, fallback, source))
            clip->states_.push_back(std::make_shared<const AnimatorState>(std::move(*state)));
    };
    if (auto list = j.find("states"); j.is_object() && list != j.end()) {
        if (!list->is_array()) {
            Log::error("AnimatorClip.fromJson: " + source + ": \"states\" is not a list");
            return clip;
        }
        // States in a list get no fallback name, so one without its own "name" is rejected.
        for (auto& s : *list) addState(s, "");
    } else {
        addState(j, fallbackName);
    }
    return clip;
}

std::shared_ptr<const AnimatorClip> AnimatorClip::load(const std::string& resPath) {
    Engine* engine = Engine::currentOrNull();
    if (!engine) {
        Log::error("AnimatorClip.load: no engine to load " + resPath + " from");
        return nullptr;
    }
    Resources& res = engine->resources();
    // The prefix keeps clips apart from other cached objects that use the same path as key.
    return res.cached<const AnimatorClip>("animator-clip:" + resPath, [&]() -> std::shared_ptr<const AnimatorClip> {
        auto json = res.readJson(resPath);
        if (!json) return nullptr;
        auto slash = resPath.find_last_of('/');
        // The last path part names an unnamed state: "Animations/Car/Spin" gives "Spin".
        return fromJson(*json, resPath, slash == std::string::npos ? resPath : resPath.substr(slash + 1));
    });
}

}  // namespace bw
