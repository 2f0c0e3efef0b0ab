// Base of the engine's colliders. A collider takes part in contacts while it
// is enabled and its object is active; its tag is its object's tag.
//
// Contacts are only looked for between a moving collider (`body` set: a
// kinematic body such as a car's trigger volume, moved by code every frame)
// and every other collider, and only when at least one of the two is a
// trigger. A moving collider is swept from its pose in the previous frame to
// its pose now. Put it on the object that follows the road, not on a part that
// spins, so that its frame-to-frame motion is the drive itself.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Obb.h"
#include "platform/physics/SweepMotion.h"
#include "platform/physics/TransformStamp.h"

namespace bw {

class Collider : public Component {
public:
    bool isTrigger = false;
    bool body = false;

    // The tag of the collider's object.
    const std::string& tag() const;
    // The collider's box in world space now (worked out again only when its
    // shape or anything on its object's parent chain has changed).
    const Obb& worldBox() const;
    // The axis-aligned bounds of worldBox().
    const Aabb& worldBounds() const;
    // Whether it takes part in contacts now: enabled, its object active and not destroyed.
    bool takesPart() const;

    // Takes the pose it has now as its previous pose, so the next contact test
    // does not sweep across a jump: call right after teleporting it.
    void restartSweep();
    // Calls fn(other) when a contact of this collider ends by the two parting
    // (not when either is disabled or destroyed), while `owner` lives.
    void addExitHandler(Component* owner, std::function<void(Collider& other)> fn);

    void onEnable() final;
    void onDisable() final;

    // Internal: used by the contact system.
    uint32_t generation() const { return generation_; }
    bool registered = false;
    bool hasPrevious = false;
    Pose previous;
    // Where the box's centre is and how it is turned, in world space.
    Pose currentPose() const;
    // Tells the exit handlers that the contact with `other` ended.
    void notifyExit(Collider& other);

protected:
    // The box in world space from the transform as it is now.
    virtual Obb computeWorldBox() const = 0;
    // Whether the shape's own fields changed since the last call (recording them).
    virtual bool shapeChanged() const = 0;

private:
    struct ExitHandler {
        Ref<Component> owner;
        std::function<void(Collider&)> fn;
    };
    void refreshBox() const;

    uint32_t generation_ = 0;  // changes whenever the collider leaves the contact tests
    bool enabledNow_ = false;  // between onEnable and onDisable
    std::vector<ExitHandler> exitHandlers_;
    mutable TransformStamp stamp_;
    mutable Obb box_;
    mutable Aabb bounds_;
};

}  // namespace bw
