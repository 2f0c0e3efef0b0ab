#include "screens/HomeComponents.h"

#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerHomeComponents() {
    auto& r = ComponentRegistry::instance();
    (void)r;
}

}  // namespace bw
