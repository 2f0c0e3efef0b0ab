/*
 * Registers GameResultLayer under the string name by which the component registry knows it.
 */
#include "progression/ResultComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "progression/GameResultLayer.h"

namespace bw {

void registerResultComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<GameResultLayer>("GameResultLayer");
}

}  // namespace bw
