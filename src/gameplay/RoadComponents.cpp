/*
 * Fills the component registry with the names that road and scene templates use, each tied to the
 * class built for it. Types that read template values go in through add, and those with nothing to
 * read through addWithoutFields. It has to run before a template naming one of these types is
 * loaded.
 */
#include "gameplay/RoadComponents.h"

#include "gameplay/GameBgScript.h"
#include "gameplay/GameRoadScript.h"
#include "gameplay/GameRoadScriptElement.h"
#include "gameplay/GetPathBlackTunnel.h"
#include "gameplay/GetPathPoint.h"
#include "gameplay/GetPathRhythm.h"
#include "gameplay/MountainScript.h"
#include "gameplay/MountainScript2.h"
#include "gameplay/RhythmScript.h"
#include "gameplay/RoadLineScript.h"
#include "gameplay/RoadMaterialScript.h"
#include "gameplay/SceneTint.h"
#include "gameplay/SpaceTunnelScript.h"
#include "gameplay/SuiDaoScript.h"
#include "gameplay/TubeScript.h"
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
    // The string is the key templates are matched by, so its spelling must stay as it is even
    // though the class is spelled differently.
    r.addWithoutFields<RoadMaterialScript>("RoadMatrialScript");
    r.add<GetPathPoint>("GetPathPoint");
    r.add<GetPathBlackTunnel>("GetPathBlackTunnel");
    // The scenes' scenery.
    r.add<MountainScript>("MountainScript");
    r.add<MountainScript2>("MountainScript2");
    r.addWithoutFields<GameBgScript>("GameBgScript");
    r.addWithoutFields<SuiDaoScript>("SuiDaoScript");
    r.addWithoutFields<SpaceTunnelScript>("SpaceTunnelScript");
    r.addWithoutFields<TubeScript>("TubeScript");
    // Takes its tint and light from the template; both default to 1.
    r.add<SceneTint>("SceneTint");
}

}  // namespace bw
