/*
 * Ties each settings screen's class to the name a template uses for it, so call it before such
 * templates are loaded.
 */
#include "settings/SettingsComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "settings/LanguageLayer.h"
#include "settings/ReviewLayer.h"
#include "settings/SetLayerScript.h"

namespace bw {

void registerSettingsComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<SetLayerScript>("SetLayerScript");
    r.add<LanguageLayer>("LanguageLayer");
    r.add<ReviewLayer>("ReviewLayer");
}

}  // namespace bw
