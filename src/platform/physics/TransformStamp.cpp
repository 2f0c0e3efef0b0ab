/*
 * Walks from the object up to its root, comparing each node's identity and local transform with
 * the stored links. Any mismatch makes update record the whole chain afresh.
 */
#include "platform/physics/TransformStamp.h"

#include "platform/core/GameObject.h"

namespace bw {
namespace {

// Compares components exactly, so q and -q count as different although they turn alike; that costs
// only a needless update.
bool same(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace

bool TransformStamp::matches(const GameObject* leaf) const {
    size_t i = 0;
    for (const GameObject* o = leaf; o; o = o->parent(), ++i) {
        if (i == chain_.size()) return false;
        const Link& l = chain_[i];
        const Transform& t = o->transform();
        if (l.node != o || !(l.position == t.localPosition()) || !same(l.rotation, t.localRotation()) ||
            !(l.scale == t.localScale()))
            return false;
    }
    // A shorter chain, as after detaching a parent, also counts as changed.
    return i == chain_.size();
}

bool TransformStamp::update(const GameObject* leaf) {
    if (recorded_ && matches(leaf)) return false;
    recorded_ = true;
    chain_.clear();
    for (const GameObject* o = leaf; o; o = o->parent()) {
        const Transform& t = o->transform();
        chain_.push_back({o, t.localPosition(), t.localRotation(), t.localScale()});
    }
    return true;
}

}  // namespace bw
