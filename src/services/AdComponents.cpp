/*
 * Ties each advertising component class to the string name under which the shared registry can
 * look it up and create it.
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
    r.add<AdManager>("AdManager");
    r.add<AdVideoUtil>("AdVideoUtil");
    r.add<AdPageUtil>("AdPageUtil");
    r.add<AdBannerUtil>("AdBannerUtil");
}

}  // namespace bw
