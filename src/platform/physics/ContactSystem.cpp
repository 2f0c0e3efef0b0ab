/*
 * Finds touching pairs and reports their starts and ends. tick sweeps the moving colliders, and
 * touch either renews a known pair or records a new one; pairs not renewed are then retired, and
 * only after that do callbacks run, from the started_ and ended_ lists. A pair holds references
 * and generations for both colliders, so it can be checked again after callbacks have changed the
 * scene.
 */
#include "platform/physics/ContactSystem.h"

#include <algorithm>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SweepMotion.h"

namespace bw {

ContactSystem* ContactSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<ContactSystem>() : nullptr;
}

bool ContactSystem::Pair::valid() const {
    Collider* x = a.get();
    Collider* y = b.get();
    // A collider disabled and enabled again is alive and takes part, so only its generation shows
    // that the old contact was broken.
    return x && y && x->generation() == genA && y->generation() == genB && x->takesPart() && y->takesPart();
}

void ContactSystem::tick(float) {
    ++tick_;
    started_.clear();
    ended_.clear();
    // If nothing moves, no pair is renewed and the loop below retires them all.
    if (broad_.refresh()) {
        const auto& slots = broad_.slots();
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].collider->body) sweep(slots[i]);
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.seen == tick_) {
            ++it;
            continue;
        }
        // A pair that lost a side to disabling or destruction is erased without an exit event.
        if (it->second.valid()) ended_.push_back({it->second, 0});
        it = pairs_.erase(it);
    }

    // A step counts along its own mover's sweep; the stable sort keeps the order of finding for
    // equal steps.
    std::stable_sort(started_.begin(), started_.end(), [](const Event& x, const Event& y) { return x.step < y.step; });
    for (const Event& e : started_) {
        if (!e.pair.valid()) continue;
        deliver(e.pair, *e.pair.a, *e.pair.b);
        // Checked again because the first side's callbacks may have disabled or destroyed either
        // collider.
        if (e.pair.valid()) deliver(e.pair, *e.pair.b, *e.pair.a);
    }
    for (const Event& e : ended_) {
        if (e.pair.valid()) e.pair.a->notifyExit(*e.pair.b);
        if (e.pair.valid()) e.pair.b->notifyExit(*e.pair.a);
    }
}

void ContactSystem::sweep(const BroadPhase::Slot& slot) {
    Collider& mover = *slot.collider;
    Pose now = mover.currentPose();
    // Without a previous pose the sweep starts and ends at the same place, so the box is tested
    // where it stands.
    SweepMotion motion(mover.hasPrevious ? mover.previous : now, now, mover.worldBox().half);
    mover.previous = now;
    mover.hasPrevious = true;
    broad_.query(motion.bounds(), [&](const BroadPhase::Slot& other) {
        Collider& o = *other.collider;
        if (&o == &mover || o.gameObject() == mover.gameObject() || !(mover.isTrigger || o.isTrigger)) return;
        // The first step that touches sets the event's place in the order. The other collider is
        // taken at its current box, even if it moves too.
        for (int k = 0; k < motion.steps(); ++k)
            if (sweptOverlap(motion.stepBox(k), motion.stepMotion(k), o.worldBox())) {
                touch(mover, o, k);
                return;
            }
    });
}

void ContactSystem::touch(Collider& mover, Collider& other, int step) {
    // Ordering the addresses gives one key whichever side moves, so two moving colliders that find
    // each other in both sweeps start one event, not two.
    Key key = &mover < &other ? Key{&mover, &other} : Key{&other, &mover};
    auto it = pairs_.find(key);
    if (it != pairs_.end() && it->second.valid()) {
        it->second.seen = tick_;
        return;
    }
    Pair pair{Ref<Collider>(&mover), Ref<Collider>(&other), mover.generation(), other.generation(), tick_};
    // This also replaces a stale pair under the same key, left when a collider was enabled again
    // or a new one took a freed address.
    pairs_[key] = pair;
    started_.push_back({pair, step});
}

void ContactSystem::deliver(const Pair& pair, Collider& self, Collider& other) {
    // The list is copied as references first, since a callback may add or remove components while
    // it is being walked.
    std::vector<Ref<Component>> listeners;
    for (auto& c : self.gameObject()->components()) listeners.emplace_back(c.get());
    Ref<Collider> them(&other);
    for (Ref<Component>& c : listeners) {
        if (!pair.valid()) return;
        if (c && !c->destroyCalled()) c->onTriggerEnter(*them);
    }
}

void installPhysics(Engine& engine) {
    ComponentRegistry::instance().add<BoxCollider>("BoxCollider");
    if (engine.findSystem<ContactSystem>()) return;
    ContactSystem* system = engine.addOwnedSystem(std::make_unique<ContactSystem>());
    // Colliders enabled before the system existed could not add themselves, so the whole tree is
    // walked with an explicit stack. Those not taking part are left out, and onEnable adds them
    // later.
    std::vector<GameObject*> open;
    for (auto& r : engine.scene().roots()) open.push_back(r.get());
    while (!open.empty()) {
        GameObject* o = open.back();
        open.pop_back();
        for (auto& c : o->components())
            if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->takesPart()) system->add(col);
        for (auto& ch : o->children()) open.push_back(ch.get());
    }
}

}  // namespace bw
