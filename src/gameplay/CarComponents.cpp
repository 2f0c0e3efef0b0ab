/*
 * Enters the car, camera and ghost components in the shared component registry, each under a
 * string equal to its class name. They go in through addWithoutFields, so no field descriptions
 * are supplied here, and values such as CarScript's sensitivity start from the defaults in the
 * class.
 */
#include "gameplay/CarComponents.h"

#include "gameplay/CameraEvent.h"
#include "gameplay/CameraFollowScript.h"
#include "gameplay/CarScript.h"
#include "gameplay/GhostCarScript.h"
#include "gameplay/GhostTriggerEvent.h"
#include "gameplay/GhostTriggerEventRelay.h"
#include "gameplay/TriggerEvent.h"
#include "gameplay/TriggerEventRelay.h"
#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerCarComponents() {
    auto& r = ComponentRegistry::instance();
    r.addWithoutFields<CarScript>("CarScript");
    r.addWithoutFields<TriggerEvent>("TriggerEvent");
    r.addWithoutFields<TriggerEventRelay>("TriggerEventRelay");
    r.addWithoutFields<CameraEvent>("CameraEvent");
    r.addWithoutFields<CameraFollowScript>("CameraFollowScript");
    r.addWithoutFields<GhostCarScript>("GhostCarScript");
    r.addWithoutFields<GhostTriggerEvent>("GhostTriggerEvent");
    r.addWithoutFields<GhostTriggerEventRelay>("GhostTriggerEventRelay");
}

}  // namespace bw
