#include "gameplay/GhostTriggerEventRelay.h"

#include "gameplay/GhostTriggerEvent.h"
#include "platform/core/GameObject.h"

namespace bw {

void GhostTriggerEventRelay::onAnimationEvent(const std::string& name, int intArg) {
    // From the parent up: a GhostTriggerEvent on this very node hears the event already.
    GameObject* parent = gameObject()->parent();
    if (GhostTriggerEvent* rules = parent ? parent->getComponentInParent<GhostTriggerEvent>() : nullptr)
        rules->onAnimationEvent(name, intArg);
}

}  // namespace bw
