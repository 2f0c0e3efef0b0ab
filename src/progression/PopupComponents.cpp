#include "progression/PopupComponents.h"

#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerPopupComponents() {
    auto& r = ComponentRegistry::instance();
    (void)r;
}

}  // namespace bw
