// What the ghost car's contacts do: ramps roll it as they roll the player's
// car, and the finish flag sends it coasting on down the road. Nothing else
// touches it: the ghost smashes, collects and suffers nothing. It sits on the
// ghost's steered part beside its trigger volume; the events of the ghost's
// animations reach it through GhostTriggerEventRelay.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace bw {

class GhostCarScript;

class GhostTriggerEvent : public Component {
public:
    // How long the ghost coasts on after the finish flag, seconds.
    static constexpr float kEndCoastSeconds = 3.5f;

    void onTriggerEnter(Collider& other) override;
    void onAnimationEvent(const std::string& name, int intArg) override;

    // Landing: the shock ring under the ghost's body, with high graphics.
    void luodi(int fangxiang);
    // The player's car shakes the phone and takes double taps back; a ghost does neither.
    void vibrate() {}
    void fangunLuoDi() {}

private:
    GhostCarScript* ghost() const;
};

}  // namespace bw
