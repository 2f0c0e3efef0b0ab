#include "gameplay/AirPlaneEvent.h"

#include "gameplay/AirPlane.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bw {

void AirPlaneEvent::onAnimationEvent(const std::string& name, int) {
    if (name == "onStartAniEnd")
        onStartAniEnd();
    else if (name == "onEndAniEnd")
        onEndAniEnd();
    else if (name == "onLaserAniEnd")
        onLaserAniEnd();
}

void AirPlaneEvent::onStartAniEnd() {
    if (Animator* a = gameObject()->getComponent<Animator>()) a->play("Air_Idle");
}

void AirPlaneEvent::onEndAniEnd() {
    if (AirPlane* plane = AirPlane::s_instance())
        plane->onEndAniEnd();
    else
        Log::warn("AirPlaneEvent.onEndAniEnd: no airplane set piece in this run");
}

// Lasers are made under the airplane for every cue; each one that has fired goes.
void AirPlaneEvent::onLaserAniEnd() { GameObject::destroy(gameObject()); }

}  // namespace bw
