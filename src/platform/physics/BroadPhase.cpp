/*
 * Keeps the colliders ordered by the lower edge of their world boxes along one axis. add only
 * queues; refresh merges the queue, closes the gaps left by dropped colliders, rereads the boxes
 * and restores the order. Queries depend on the order, axis_ and widest_ from the last refresh
 * that read boxes, so that must come first once colliders have moved.
 */
#include "platform/physics/BroadPhase.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace bw {

void BroadPhase::add(Collider* c) {
    // A collider disabled and enabled again before the next refresh still has its slot; the flag
    // prevents a second one.
    if (c->registered) return;
    c->registered = true;
    added_.push_back({Ref<Collider>(c), c, {}});
}

bool BroadPhase::refresh(bool boxes) {
    slots_.insert(slots_.end(), added_.begin(), added_.end());
    added_.clear();
    bool moving = false;
    size_t kept = 0;
    for (Slot& s : slots_) {
        Collider* c = s.ref.get();
        if (!c) continue;
        if (!c->takesPart()) {
            // Clearing the flag lets a later add() take the collider in again.
            c->registered = false;
            continue;
        }
        moving = moving || c->body;
        if (&slots_[kept] != &s) slots_[kept] = std::move(s);
        ++kept;
    }
    slots_.resize(kept);
    // When nothing moves, the boxes and the order are left stale, so the caller should not query
    // after a false answer.
    if (!boxes || !moving) return moving;

    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (Slot& s : slots_) {
        s.bounds = s.collider->worldBounds();
        Vec3 c = (s.bounds.min + s.bounds.max) * 0.5f;
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    // Sort along the axis the colliders spread out on most; switch only on a
    // clear difference, since a switch costs a full sort.
    Vec3 spread = hi - lo;
    int widestAxis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
    // Sorted along z with a spread of 70, an x spread of 90 is not above 105 and z stays; at 110
    // the order switches to x.
    if (at(spread, widestAxis) > 1.5f * at(spread, axis_)) {
        axis_ = widestAxis;
        std::sort(slots_.begin(), slots_.end(),
                  [this](const Slot& a, const Slot& b) { return at(a.bounds.min, axis_) < at(b.bounds.min, axis_); });
    } else {
        sortAlong(axis_);
    }
    // A box can start before a query and still reach into it, by at most the widest extent. With
    // widest_ 8, a query starting at 20 scans from 12.
    widest_ = 0;
    for (const Slot& s : slots_) widest_ = std::max(widest_, at(s.bounds.max, axis_) - at(s.bounds.min, axis_));
    return true;
}

void BroadPhase::sortAlong(int axis) {
    // Insertion sort: linear when the order from the last frame still nearly holds.
    for (size_t i = 1; i < slots_.size(); ++i) {
        float key = at(slots_[i].bounds.min, axis);
        if (at(slots_[i - 1].bounds.min, axis) <= key) continue;
        Slot s = std::move(slots_[i]);
        size_t j = i;
        for (; j > 0 && at(slots_[j - 1].bounds.min, axis) > key; --j) slots_[j] = std::move(slots_[j - 1]);
        slots_[j] = std::move(s);
    }
}

size_t BroadPhase::firstFrom(float lo) const {
    auto it = std::lower_bound(slots_.begin(), slots_.end(), lo,
                               [this](const Slot& s, float v) { return at(s.bounds.min, axis_) < v; });
    return static_cast<size_t>(it - slots_.begin());
}

}  // namespace bw
