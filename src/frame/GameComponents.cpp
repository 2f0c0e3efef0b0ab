#include "frame/GameComponents.h"

#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerGameComponents() {
    auto& r = ComponentRegistry::instance();
    (void)r;
}

}  // namespace bw
