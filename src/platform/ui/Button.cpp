#include "platform/ui/Button.h"

#include <exception>

#include "platform/core/Log.h"

namespace bw {

void Button::describe(Fields<Button>& f) { f.add("interactable", &Button::interactable); }

void Button::click() {
    if (!interactable) return;
    // A handler may rebind this button (or destroy it): run the list as it was.
    auto handlers = listeners_;
    for (auto& fn : handlers) {
        if (!fn) continue;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::error(std::string("Button.click: ") + e.what());
        } catch (...) {
            Log::error("Button.click: unknown error");
        }
    }
}

}  // namespace bw
