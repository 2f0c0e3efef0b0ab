/*
 * Caches a collider's world box and bounds, working them out on demand, and tracks whether it
 * takes part through onEnable and onDisable. Pairs recorded by the contact system compare
 * generations, so a disable ends them even if the collider is enabled again at once.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/ContactSystem.h"

namespace bw {

const std::string& Collider::tag() const { return gameObject()->tag(); }

void Collider::refreshBox() const {
    bool moved = stamp_.update(gameObject());
    // shapeChanged() is asked first because it also records the fields; skipped after a move, it
    // would report the same edit again later.
    if (!shapeChanged() && !moved) return;
    box_ = computeWorldBox();
    bounds_ = box_.bounds();
}

const Obb& Collider::worldBox() const {
    refreshBox();
    return box_;
}

const Aabb& Collider::worldBounds() const {
    refreshBox();
    return bounds_;
}

bool Collider::takesPart() const { return enabledNow_ && !gameObject()->isDestroyed(); }

Pose Collider::currentPose() const { return {worldBox().center, transform().rotation()}; }

void Collider::restartSweep() {
    previous = currentPose();
    hasPrevious = true;
}

void Collider::addExitHandler(Component* owner, std::function<void(Collider&)> fn) {
    exitHandlers_.push_back({Ref<Component>(owner), std::move(fn)});
}

void Collider::notifyExit(Collider& other) {
    Ref<Collider> self(this), them(&other);
    std::vector<ExitHandler> handlers = exitHandlers_;  // a handler may add more
    for (ExitHandler& h : handlers) {
        // A handler may destroy either collider, so both are checked before each call. A dead
        // owner only skips its own handler.
        if (!self || !them) return;
        if (h.owner) h.fn(other);
    }
}

void Collider::onEnable() {
    enabledNow_ = true;
    hasPrevious = false;  // it appears where it is now; nothing to sweep from
    // Without a system nothing is queued; installPhysics later collects the colliders that are
    // already enabled.
    if (auto* system = ContactSystem::current()) system->add(this);
}

void Collider::onDisable() {
    enabledNow_ = false;
    ++generation_;
}

}  // namespace bw
