/*
 * Binds the road's component classes to name strings in the shared ComponentRegistry, so that
 * templates can ask for them by name.
 */
#include "gameplay/RoadComponents.h"

#include "gameplay/GameRoadScript.h"
#include "gameplay/GameRoadScriptElement.h"
#include "gameplay/GetPathBlackTunnel.h"
#include "gameplay/GetPathPhythm.h"
#include "gameplay/GetPathPoint.h"
#include "gameplay/RhythmScript.h"
#include "gameplay/RoadLineScript.h"
#include "gameplay/RoadMatrialScript.h"
#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerRoadComponents() {
    auto& r = ComponentRegistry::instance();
    // The strings are the lookup keys: if a class is renamed, its string has to stay as the
    // templates spell it.
    r.add<GameRoadScript>("GameRoadScript");
    r.add<GameRoadScriptElement>("GameRoadScriptElement");
    r.add<GetPathPhythm>("GetPathPhythm");
    r.add<RhythmScript>("RhythmScript");
    r.add<RoadLineScript>("RoadLineScript");
    r.add<RoadMatrialScript>("RoadMatrialScript");
    r.add<GetPathPoint>("GetPathPoint");
    r.add<GetPathBlackTunnel>("GetPathBlackTunnel");
}

}  // namespace bw
