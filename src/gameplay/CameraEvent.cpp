#include "gameplay/CameraEvent.h"

#include "gameplay/GameLayer.h"
#include "platform/core/Log.h"

namespace bw {

void CameraEvent::onAnimationEvent(const std::string& name, int) {
    if (name == "startAniEnd")
        startAniEnd();
    else if (name == "finishAniEnd")
        finishAniEnd();
    else if (name == "onInvokeOver")
        onInvokeOver();
}

void CameraEvent::startAniEnd() {
    if (GameLayer* g = GameLayer::s_instance())
        g->startGame();
    else
        Log::warn("CameraEvent.startAniEnd: no run to start");
}

// The level schedules the timed end itself (3.5 s later when no coins were collected).
void CameraEvent::finishAniEnd() {
    if (GameLayer* g = GameLayer::s_instance()) g->finishAniEnd();
}

void CameraEvent::onInvokeOver() {
    if (GameLayer* g = GameLayer::s_instance()) g->GameOver(true);
}

}  // namespace bw
