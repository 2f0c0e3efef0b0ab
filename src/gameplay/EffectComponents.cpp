/*
 * Adds the effect controllers to the shared component registry, each under a string equal to its
 * class name; MusicVisualization alone is added through addWithoutFields.
 */
#include "gameplay/EffectComponents.h"

#include "gameplay/MaterialColor.h"
#include "gameplay/MusicVisualization.h"
#include "gameplay/ShaderParamControl.h"
#include "gameplay/changeSkyBox.h"
#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerEffectComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<MaterialColor>("MaterialColor");
    r.addWithoutFields<MusicVisualization>("MusicVisualization");
    r.add<ShaderParamControl>("ShaderParamControl");
    r.add<changeSkyBox>("changeSkyBox");
}

}  // namespace bw
