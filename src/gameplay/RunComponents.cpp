#include "gameplay/RunComponents.h"

#include "gameplay/GameItemScript.h"
#include "gameplay/GameLayer.h"
#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerRunComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<GameLayer>("GameLayer");
    r.addWithoutFields<GameItemScript>("GameItemScript");
}

}  // namespace bw
