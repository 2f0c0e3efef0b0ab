/*
 * Ties each pass component's template name to its C++ type, so the loader can build it by name.
 */
#include "progression/PassComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "progression/BPRewardLayer.h"
#include "progression/PassTicketLayer.h"

namespace bw {

void registerPassComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<PassTicketLayer>("PassTicketLayer");
    r.add<BPRewardLayer>("BPRewardLayer");
}

}  // namespace bw
