#include "progression/PassComponents.h"

#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerPassComponents() {
    auto& r = ComponentRegistry::instance();
    (void)r;
}

}  // namespace bw
