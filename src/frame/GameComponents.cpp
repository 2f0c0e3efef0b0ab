/*
 * Registers the engine, animator, effect, path and utility component groups, then five of the
 * game's own classes, with the single ComponentRegistry.
 */
#include "frame/GameComponents.h"

#include "frame/BlockTouch.h"
#include "frame/GlobalComponent.h"
#include "frame/Loading.h"
#include "frame/StartLoadLayer.h"
#include "frame/TimerUtil.h"
#include "platform/anim/Animator.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/fx/FxComponents.h"
#include "platform/path/PathComponents.h"
#include "platform/ui/UiComponents.h"
#include "screens/MainLayerScript.h"
#include "util/UtilComponents.h"

namespace bw {

void registerGameComponents() {
    registerEngineComponents();
    registerAnimatorComponents();
    registerFxComponents();
    registerPathComponents();
    registerUtilComponents();
    // Each string is written by hand, not derived from the type, so renaming a class leaves its
    // registered name unchanged.
    auto& r = ComponentRegistry::instance();
    r.add<GlobalComponent>("GlobalComponent");
    r.add<StartLoadLayer>("StartLoadLayer");
    r.add<Loading>("Loading");
    r.add<BlockTouch>("BlockTouch");
    r.add<MainLayerScript>("MainLayerScript");
}

}  // namespace bw
