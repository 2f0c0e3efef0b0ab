#include "home/HomeComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "home/HomeFloorRing.h"
#include "home/MainLayerScript.h"

namespace bw {

void registerHomeComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<MainLayerScript>("MainLayerScript");
    r.add<HomeFloorRing>("HomeFloorRing");
}

}  // namespace bw
