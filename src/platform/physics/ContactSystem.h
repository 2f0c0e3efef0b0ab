// Trigger contacts, once a frame after the scene's updates.
//
// Every moving collider (`body`) is swept from its pose in the previous frame
// to its pose now against every other collider taking part, so that nothing
// on the way is missed at any frame rate. When a pair starts touching, every
// component of both objects hears onTriggerEnter(other collider) once,
// earliest along the sweep first; the pair ends when a later sweep no longer
// touches it (exit handlers of the colliders hear of that). A collider that
// is disabled, deactivated or destroyed drops out at once: none of its pairs
// is reported after that, not even later in the same round of callbacks, and
// its pairs end without an exit. Callbacks may destroy objects and add
// colliders; a collider added now is tested from the next frame. A moving
// collider that appears, or is enabled again, already touching something
// reports it on its first frame.
#pragma once
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BroadPhase.h"

namespace bw {

class ContactSystem : public EngineSystem {
public:
    // Finds this frame's contacts and reports the new and ended ones.
    void tick(float dt) override;

    // The system installed on the live engine, or null.
    static ContactSystem* current();
    // Adds a collider to the tests (colliders do this when they are enabled).
    void add(Collider* c) { broad_.add(c); }
    // Pairs touching after the last tick.
    size_t contactCount() const { return pairs_.size(); }

private:
    struct Pair {
        Ref<Collider> a, b;
        uint32_t genA, genB;
        uint64_t seen;  // last tick it touched
        bool valid() const;
    };
    struct Event {
        Pair pair;
        int step;  // how far along the sweep it began
    };
    using Key = std::pair<const Collider*, const Collider*>;

    void sweep(const BroadPhase::Slot& mover);
    void touch(Collider& mover, Collider& other, int step);
    static void deliver(const Pair& pair, Collider& self, Collider& other);

    BroadPhase broad_;
    std::map<Key, Pair> pairs_;
    std::vector<Event> started_, ended_;
    uint64_t tick_ = 0;
};

// Adds the contact system to the engine as an owned system (once), registers
// "BoxCollider" with the template loader and takes in the colliders already in the scene.
void installPhysics(Engine& engine);

}  // namespace bw
