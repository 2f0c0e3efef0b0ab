/*
 * Ties each run-screen class to the name under which templates ask for it. A name changed here
 * must change in the templates too, or the loader will not find the type.
 */
#include "hud/RunScreenComponents.h"

#include "hud/GameUILayer.h"
#include "pass/PassGiveCarLayer.h"
#include "platform/assets/ComponentRegistry.h"
#include "popups/GoldNotEnoughLayer.h"
#include "popups/TurntableLayer.h"
#include "setup/GameSetCarLayer.h"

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
