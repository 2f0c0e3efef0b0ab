#include "gameplay/RoadComponents.h"

#include "gameplay/GameRoadScript.h"
#include "gameplay/GameRoadScriptElement.h"
#include "gameplay/GetPathBlackTunnel.h"
#include "gameplay/GetPathPoint.h"
#include "gameplay/GetPathRhythm.h"
#include "gameplay/RhythmScript.h"
#include "gameplay/RoadLineScript.h"
#include "gameplay/RoadMaterialScript.h"
#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerRoadComponents() {
    auto& r = ComponentRegistry::instance();
    r.addWithoutFields<GameRoadScript>("GameRoadScript");
    r.add<GameRoadScriptElement>("GameRoadScriptElement");
    // Road templates name these two by their first spellings.
    r.add<GetPathRhythm>("GetPathPhythm");
    r.add<RhythmScript>("RhythmScript");
    r.addWithoutFields<RoadLineScript>("RoadLineScript");
    r.addWithoutFields<RoadMaterialScript>("RoadMatrialScript");
    r.add<GetPathPoint>("GetPathPoint");
    r.add<GetPathBlackTunnel>("GetPathBlackTunnel");
}

}  // namespace bw
