/*
 * Fills the component registry with the level, its items and the set pieces around them, so
 * templates can name them. GameBgScript is also registered with the road's components, under the
 * same name and class, so both registrations must keep agreeing.
 */
#include "gameplay/RunComponents.h"

#include "gameplay/AirPlane.h"
#include "gameplay/AirPlaneEvent.h"
#include "gameplay/BendShaderControl.h"
#include "gameplay/BendShaderControlManager.h"
#include "gameplay/CloudTubeScript.h"
#include "gameplay/GameBgScript.h"
#include "gameplay/GameItemScript.h"
#include "gameplay/GameLayer.h"
#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerRunComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<GameLayer>("GameLayer");
    r.addWithoutFields<GameItemScript>("GameItemScript");
    // This type and GameLayer take values from their templates; the others here are registered
    // without fields.
    r.add<BendShaderControlManager>("BendShaderControlManager");
    r.addWithoutFields<BendShaderControl>("BendShaderControl");
    r.addWithoutFields<AirPlane>("AirPlane");
    r.addWithoutFields<AirPlaneEvent>("AirPlaneEvent");
    r.addWithoutFields<CloudTubeScript>("CloudTubeScript");
    // The airplane travels with the car as the scenery does.
    r.addWithoutFields<GameBgScript>("GameBgScript");
}

}  // namespace bw
