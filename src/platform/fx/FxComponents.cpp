/*
 * Binds the template type names to the effect component classes, so templates can create them by
 * name.
 */
#include "platform/fx/FxComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/Trail.h"

namespace bw {

void registerFxComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<ParticleSystem>("ParticleSystem");
    r.add<Trail>("Trail");
}

}  // namespace bw
