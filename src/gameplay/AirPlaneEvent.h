// Events raised by the airplane's and the lasers' animations, on the
// animator's node: the end of the entrance ("onStartAniEnd") settles the
// airplane into its hover, the end of the leaving animation ("onEndAniEnd")
// takes it away, and a laser that has fired ("onLaserAniEnd") removes itself.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace bw {

class AirPlaneEvent : public Component {
public:
    void onAnimationEvent(const std::string& name, int intArg) override;

    void onStartAniEnd();
    void onEndAniEnd();
    void onLaserAniEnd();
};

}  // namespace bw
