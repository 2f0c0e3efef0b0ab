// DebugPanelScript: the buttons that act on a running song.
#include <algorithm>

#include "boot/DebugPanelScript.h"
#include "frame/ToastScript.h"
#include "gameplay/CarScript.h"
#include "gameplay/CarScriptLinks.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameLayerLinks.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "util/LanguageManager.h"

namespace bw {

// Answers null once the toast is up, so callers have to check the result before they touch the
// run.
GameLayer* DebugPanelScript::runOrToast() {
    GameLayer* run = GameLayer::s_instance();
    if (!run) ToastScript::show(LanguageManager::getValueByKey("debug_not_in_game"));
    return run;
}

// Moves the run's clock, the music and the car to the same moment, so they agree after the jump.
// Negative times become 0. Without a car the clock and the music still move.
void DebugPanelScript::jumpRunTo(GameLayer& run, float t) {
    t = std::max(0.0f, t);
    run.passTime = t;
    CarScriptLinks::setMusicTime(t);
    // A jump, not a drive: the car's trigger volume must not sweep over every
    // element between the old and the new place.
    CarScript* car = CarScript::s_instance();
    if (!car) return;
    car->gameObject()->transform().setPosition(GameLayerLinks::roadPos(t));
    car->gameObject()->transform().setRotation(GameLayerLinks::roadRotate(t));
    // The trigger volume sits on the car's parent object, and its sweep restarts after the car has
    // been placed, so that it begins at the new spot.
    if (GameObject* p = car->carParent.get())
        if (auto* volume = p->getComponent<Collider>()) volume->restartSweep();
}

void DebugPanelScript::onClickMusicForward() {
    if (GameLayer* run = runOrToast()) jumpRunTo(*run, run->passTime + kMusicStep);
}

void DebugPanelScript::onClickToEnd() {
    GameLayer* run = runOrToast();
    if (!run) return;
    // The switch is a toggle, so it is pressed just when off; going through onClickSwitch keeps
    // the button's label in step with the flag.
    if (!isWuDi) onClickSwitch("btn_wudi");
    std::optional<float> length = GameLayerLinks::musicLength();
    // An unknown or zero music length falls back to the run's own song time. A song shorter than
    // kMusicStep gives a negative target, which jumpRunTo raises to 0.
    float end = length && *length > 0 ? *length : run->songAllTime;
    jumpRunTo(*run, end - kMusicStep);
}

void DebugPanelScript::onClickDamage() {
    if (!runOrToast()) return;
    if (CarScript* car = CarScript::s_instance()) car->damage(1, nullptr);
}

void DebugPanelScript::onClickGameOver() {
    if (GameLayer* run = runOrToast()) run->GameOver(true);
}

}  // namespace bw
