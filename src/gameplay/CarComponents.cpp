/*
 * Binds four component names to their C++ classes in the shared registry, so renaming a string
 * here breaks the templates that use it.
 */
#include "gameplay/CarComponents.h"

#include "gameplay/CameraEvent.h"
#include "gameplay/CarScript.h"
#include "gameplay/TriggerEvent.h"
#include "gameplay/TriggerEventRelay.h"
#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerCarComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<CarScript>("CarScript");
    r.add<TriggerEvent>("TriggerEvent");
    r.add<TriggerEventRelay>("TriggerEventRelay");
    r.add<CameraEvent>("CameraEvent");
}

}  // namespace bw
