#include "services/AdComponents.h"

#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerAdComponents() {
    auto& r = ComponentRegistry::instance();
    (void)r;
}

}  // namespace bw
