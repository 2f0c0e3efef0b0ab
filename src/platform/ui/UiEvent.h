// An ordered list of handlers for one kind of interface notice (a slider's
// value, an input field's text). Handlers run in the order added; one that
// throws is logged under the event's name and the rest still run. A handler
// may rebind the list while it runs: the list as it was is what runs.
#pragma once
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace bw {

template <class... Args>
class UiEvent {
public:
    explicit UiEvent(const char* name) : name_(name) {}

    // Adds a handler after the others.
    void addListener(std::function<void(Args...)> fn) { handlers_.push_back(std::move(fn)); }
    // Forgets every handler.
    void removeAllListeners() { handlers_.clear(); }
    size_t listenerCount() const { return handlers_.size(); }

    // Calls every handler with the arguments.
    void invoke(Args... args) const {
        auto handlers = handlers_;
        for (auto& fn : handlers) {
            if (!fn) continue;
            try {
                fn(args...);
            } catch (const std::exception& e) {
                Log::error(std::string(name_) + ": " + e.what());
            } catch (...) {
                Log::error(std::string(name_) + ": unknown error");
            }
        }
    }

private:
    const char* name_;
    std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace bw
