// The colliders taking part in contacts, with their world boxes, kept sorted
// along one axis (sweep and prune) so that finding what a moving box may touch
// is a binary search plus a short scan. The order is kept between frames, so
// re-sorting a scene that barely moved is a linear pass.
#pragma once
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Obb.h"

namespace bw {

class BroadPhase {
public:
    struct Slot {
        Ref<Collider> ref;
        Collider* collider;
        Aabb bounds;  // copied from the collider so that sorting reads one array
    };

    // Adds a collider; it is tested from the next refresh on.
    void add(Collider* c);
    // Drops what was destroyed, disabled or deactivated; with `boxes`, also
    // reads every box anew and re-sorts. Answers whether any moving collider remains.
    bool refresh(bool boxes = true);
    // The colliders taking part, in sweep order.
    const std::vector<Slot>& slots() const { return slots_; }

    // Calls fn(slot) for every collider whose bounds overlap `query`.
    template <class F>
    void query(const Aabb& query, F&& fn) const {
        size_t i = firstFrom(at(query.min, axis_) - widest_);
        for (; i < slots_.size() && at(slots_[i].bounds.min, axis_) <= at(query.max, axis_); ++i)
            if (slots_[i].bounds.overlaps(query)) fn(slots_[i]);
    }

private:
    static float at(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
    size_t firstFrom(float lo) const;
    void sortAlong(int axis);

    std::vector<Slot> slots_;
    std::vector<Slot> added_;
    int axis_ = 2;
    float widest_ = 0;  // widest box along the axis, so the scan can start early enough
};

}  // namespace bw
