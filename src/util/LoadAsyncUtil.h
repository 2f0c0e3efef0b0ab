// Loads a template without stalling a frame, for the large templates (the
// home screen and the level) whose loading bars must keep moving.
#pragma once
#include <functional>
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/core/Component.h"

namespace bw {

class LoadAsyncUtil : public Component {
public:
    static LoadAsyncUtil* s_instance();

    void awake() override;
    void onDestroy() override;

    // Starts loading the template at `path`; callback gets it (null when missing or not
    // a template) on a later frame, or before this returns when it is already loaded.
    // A load still running when this component goes is dropped.
    void loadAsset(const std::string& path, std::function<void(TemplatePtr)> callback);
};

}  // namespace bw
