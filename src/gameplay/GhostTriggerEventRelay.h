// The ghost's animator sits on its body, which rolls and spins, while its
// contact rules sit higher up beside the trigger volume; this relay, on the
// animator's node, hands the body's animation events up to them.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace bw {

class GhostTriggerEventRelay : public Component {
public:
    void onAnimationEvent(const std::string& name, int intArg) override;
};

}  // namespace bw
