/*
 * Fills the component registry in one pass: a registration function for each area of the game adds
 * that area's types, then seven more are added here by name. composeGame calls it once per game,
 * before bootGame builds the main scene, so the types are known by the time a template asks for
 * one.
 */
#include "boot/GameComponents.h"

#include "audio/AudioComponents.h"
#include "boot/DebugPanelScript.h"
#include "boot/StartLoadLayer.h"
#include "calibration/CalibrationComponents.h"
#include "frame/BlockTouch.h"
#include "frame/GlobalComponent.h"
#include "frame/Loading.h"
#include "frame/TimerUtil.h"
#include "gameplay/CarComponents.h"
#include "gameplay/EffectComponents.h"
#include "gameplay/RoadComponents.h"
#include "gameplay/RunComponents.h"
#include "home/HomeComponents.h"
#include "home/MainLayerScript.h"
#include "hud/GameLoadLayer.h"
#include "hud/RunScreenComponents.h"
#include "net/NetComponents.h"
#include "pass/PassComponents.h"
#include "platform/anim/Animator.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/fx/FxComponents.h"
#include "platform/path/PathComponents.h"
#include "platform/ui/UiComponents.h"
#include "popups/PopupComponents.h"
#include "result/ResultComponents.h"
#include "services/AdComponents.h"
#include "settings/SettingsComponents.h"
#include "util/UtilComponents.h"

namespace bw {

void registerGameComponents() {
    registerEngineComponents();
    registerAnimatorComponents();
    registerFxComponents();
    registerPathComponents();
    registerUtilComponents();
    registerAudioComponents();
    registerRunComponents();
    registerCarComponents();
    registerRoadComponents();
    registerEffectComponents();
    registerRunScreenComponents();
    registerNetComponents();
    registerHomeComponents();
    registerResultComponents();
    registerPassComponents();
    registerPopupComponents();
    registerAdComponents();
    registerSettingsComponents();
    registerCalibrationComponents();
    auto& r = ComponentRegistry::instance();
    // The string is the name a template uses for the type, so a renamed entry needs the same
    // change in the templates that mention it.
    r.add<GlobalComponent>("GlobalComponent");
    r.add<StartLoadLayer>("StartLoadLayer");
    r.add<Loading>("Loading");
    // Registered without a field list, so a template can attach it but has no fields to fill in;
    // the neighbours added with add do describe theirs.
    r.addWithoutFields<BlockTouch>("BlockTouch");
    r.add<MainLayerScript>("MainLayerScript");
    r.add<GameLoadLayer>("GameLoadLayer");
    r.add<DebugPanelScript>("DebugPanelScript");
}

}  // namespace bw
