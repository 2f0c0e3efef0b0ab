#include "progression/ResultComponents.h"

#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerResultComponents() {
    auto& r = ComponentRegistry::instance();
    (void)r;
}

}  // namespace bw
