#include "settings/SettingsComponents.h"

#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerSettingsComponents() { [[maybe_unused]] auto& r = ComponentRegistry::instance(); }

}  // namespace bw
