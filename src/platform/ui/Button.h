// A clickable element. Click handlers run in the order added; rebinding a
// button clears its list first (removeAllListeners, then addListener).
// The hit area is the node's Rect; a click is a press and release over it.
#pragma once
#include <functional>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class Button : public Component {
public:
    static void describe(Fields<Button>& f);

    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Runs the handlers as a click would (when interactable).
    void click();

    bool interactable = true;

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace bw
