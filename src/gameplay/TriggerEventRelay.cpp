#include "gameplay/TriggerEventRelay.h"

#include "gameplay/TriggerEvent.h"
#include "platform/core/GameObject.h"

namespace bw {

void TriggerEventRelay::onAnimationEvent(const std::string& name, int intArg) {
    // From the parent up: a TriggerEvent on this very node hears the event already.
    GameObject* parent = gameObject()->parent();
    if (TriggerEvent* rules = parent ? parent->getComponentInParent<TriggerEvent>() : nullptr)
        rules->onAnimationEvent(name, intArg);
}

}  // namespace bw
