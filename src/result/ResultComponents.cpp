/*
 * Maps the name "GameResultLayer" to its C++ type in the shared component registry.
 */
#include "result/ResultComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "result/GameResultLayer.h"

namespace bw {

void registerResultComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<GameResultLayer>("GameResultLayer");
}

}  // namespace bw
