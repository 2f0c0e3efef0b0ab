/*
 * Enters the four advertising components in the registry under their class names, with no field
 * descriptions, so that they can be created by name.
 */
#include "services/AdComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "services/AdBannerUtil.h"
#include "services/AdManager.h"
#include "services/AdPageUtil.h"
#include "services/AdVideoUtil.h"

namespace bw {

void registerAdComponents() {
    auto& r = ComponentRegistry::instance();
    r.addWithoutFields<AdManager>("AdManager");
    r.addWithoutFields<AdVideoUtil>("AdVideoUtil");
    r.addWithoutFields<AdPageUtil>("AdPageUtil");
    r.addWithoutFields<AdBannerUtil>("AdBannerUtil");
}

}  // namespace bw
