#include "platform/render/UiBatcher.h"

#include <algorithm>

namespace bw {

void UiBatcher::begin(float margin) {
    for (size_t i = 0; i < used_; ++i) {
        draws_[i].vertices.clear();
        draws_[i].quads.clear();
    }
    used_ = 0;
    pending_.clear();
    margin_ = margin;
}

size_t UiBatcher::vertexCount() const {
    size_t n = 0;
    for (size_t i = 0; i < used_; ++i) n += draws_[i].vertices.size();
    return n;
}

UiBatcher::Draw& UiBatcher::open(unsigned texture, const ClipRect& clip, const Box& box) {
    if (used_ == draws_.size()) draws_.emplace_back();
    Draw& d = draws_[used_++];
    d.texture = texture;
    d.clip = clip;
    d.bounds = box;
    return d;
}

void UiBatcher::add(unsigned texture, const ClipRect& clip) {
    if (pending_.empty()) return;
    Box box{{pending_[0].x, pending_[0].y}, {pending_[0].x, pending_[0].y}};
    for (const UiVertex& v : pending_) {
        box.lo = {std::min(box.lo.x, v.x), std::min(box.lo.y, v.y)};
        box.hi = {std::max(box.hi.x, v.x), std::max(box.hi.y, v.y)};
    }
    // A node scaled to nothing (a pop-up before it grows in) covers no pixel, and as a
    // point it would still split the draws round it.
    if (box.lo.x == box.hi.x || box.lo.y == box.hi.y) {
        pending_.clear();
        return;
    }
    box.lo = {box.lo.x - margin_, box.lo.y - margin_};
    box.hi = {box.hi.x + margin_, box.hi.y + margin_};
    Draw* target = nullptr;
    size_t oldest = used_ > kLookBack ? used_ - kLookBack : 0;
    for (size_t i = used_; i-- > oldest;) {
        Draw& d = draws_[i];
        if (d.texture == texture && d.clip == clip) {
            target = &d;
            break;
        }
        // Drawn after any draw further back, an overlapping quad would end up under this one.
        if (d.bounds.overlaps(box) &&
            std::any_of(d.quads.begin(), d.quads.end(), [&](const Box& q) { return q.overlaps(box); }))
            break;
    }
    if (!target) target = &open(texture, clip, box);
    target->vertices.insert(target->vertices.end(), pending_.begin(), pending_.end());
    target->quads.push_back(box);
    Box& b = target->bounds;
    b.lo = {std::min(b.lo.x, box.lo.x), std::min(b.lo.y, box.lo.y)};
    b.hi = {std::max(b.hi.x, box.hi.x), std::max(b.hi.y, box.hi.y)};
    pending_.clear();
}

}  // namespace bw
