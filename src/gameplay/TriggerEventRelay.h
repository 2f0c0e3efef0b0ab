// Animation events reach only the components on the animator's own node.
// The car's animator sits on the body, which rolls and spins, while the
// contact rules sit higher up beside the trigger volume; this relay, on the
// animator's node, hands the body's events to the nearest TriggerEvent above it.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace bw {

class TriggerEventRelay : public Component {
public:
    void onAnimationEvent(const std::string& name, int intArg) override;
};

}  // namespace bw
