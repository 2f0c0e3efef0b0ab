/*
 * Ties the type names written in templates to their classes, so the loader can create these
 * components by name.
 */
#include "screens/HomeComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "screens/HomeFloorRing.h"
#include "screens/MainLayerScript.h"

namespace bw {

void registerHomeComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<MainLayerScript>("MainLayerScript");
    r.add<HomeFloorRing>("HomeFloorRing");
}

}  // namespace bw
