/*
 * Ties each run screen class to the name by which templates ask for it, so this must run before
 * such a template is built and the strings must match those in the templates.
 */
#include "runscreens/RunScreenComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "progression/GoldNotEnoughLayer.h"
#include "progression/PassGiveCarLayer.h"
#include "progression/TurntableLayer.h"
#include "runscreens/GameUILayer.h"
#include "screens/GameSetCarLayer.h"

namespace bw {

void registerRunScreenComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<GameUILayer>("GameUILayer");
    r.add<GameSetCarLayer>("GameSetCarLayer");
    r.add<TurntableLayer>("TurntableLayer");
    r.add<GoldNotEnoughLayer>("GoldNotEnoughLayer");
    r.add<PassGiveCarLayer>("PassGiveCarLayer");
}

}  // namespace bw
