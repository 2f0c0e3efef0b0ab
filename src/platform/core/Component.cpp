/*
 * Keeps a component's lifecycle flags and turns their changes into callbacks and list membership.
 * Changes of enabled_ and started_ reach the owning scene's lists through refreshUpdateList, while
 * refreshEnabled compares the wanted state with the last one announced, so onEnable and onDisable
 * alternate. Delayed calls go to the current scene, keyed by this component.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace bw {

Component::~Component() {
    if (scene_) scene_->forgetComponent(this);
    if (auto* s = Scene::current()) s->cancelInvokes(this);
}

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool on) {
    enabled_ = on;
    refreshUpdateList();
    refreshEnabled();
}

void Component::markStarted() {
    started_ = true;
    refreshUpdateList();
}

void Component::refreshUpdateList() {
    if (scene_) scene_->refreshLists(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && !owner_->isDestroyed() && owner_->activeInHierarchy();
}

void Component::runAwake() {
    if (awoken_) return;
    awoken_ = true;
    awake();
}

void Component::refreshEnabled() {
    if (!awoken_ || destroyCalled_) return;
    bool want = isActiveAndEnabled();
    if (want == enabledState_) return;
    // Stored before the callback, so a setEnabled made inside onEnable or onDisable is compared
    // with the new state.
    enabledState_ = want;
    if (want)
        onEnable();
    else
        onDisable();
}

void Component::runOnDestroy() {
    if (destroyCalled_) return;
    if (enabledState_) {
        enabledState_ = false;
        onDisable();
    }
    destroyCalled_ = true;
    onDestroy();
}

void Component::invoke(std::function<void()> fn, float delay) {
    if (auto* s = Scene::current()) s->addInvoke(this, std::move(fn), delay, -1.0f);
}

void Component::invokeRepeating(std::function<void()> fn, float first, float interval) {
    // A negative interval becomes 0, because invoke passes -1 to addInvoke for a call that does
    // not repeat.
    if (auto* s = Scene::current()) s->addInvoke(this, std::move(fn), first, interval < 0 ? 0 : interval);
}

void Component::cancelInvoke() {
    if (auto* s = Scene::current()) s->cancelInvokes(this);
}

bool Component::isInvoking() const {
    auto* s = Scene::current();
    return s && s->hasInvokes(this);
}

}  // namespace bw
