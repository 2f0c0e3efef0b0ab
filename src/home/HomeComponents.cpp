/*
 * Ties three type names to their component classes; templates must use exactly these strings, and
 * registration must precede their loading.
 */
#include "home/HomeComponents.h"

#include "home/HomeFloorRing.h"
#include "home/MainLayerScript.h"
#include "home/ShopLayerScript.h"
#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerHomeComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<MainLayerScript>("MainLayerScript");
    r.add<HomeFloorRing>("HomeFloorRing");
    r.add<ShopLayerScript>("ShopLayerScript");
}

}  // namespace bw
