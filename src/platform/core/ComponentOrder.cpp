/*
 * Keeps entries sorted by order number, so a binary search finds a component's place. Leaving only
 * nulls the entry, and compact drops the nulls once no walk is running; an insertion raises grew_,
 * which tells forEach to look up its index again.
 */
#include "platform/core/ComponentOrder.h"

#include <algorithm>

namespace bw {

size_t ComponentOrder::find(uint64_t order) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), order,
                               [](const Entry& e, uint64_t o) { return e.order < o; });
    return static_cast<size_t>(it - entries_.begin());
}

void ComponentOrder::set(Component* c, uint64_t order, bool want, bool& member) {
    if (want == member) return;
    member = want;
    size_t i = find(order);
    if (i < entries_.size() && entries_[i].order == order) {
        // With orders 3, 5 and 9, when 5 leaves its entry stays as null, and rejoining before
        // compaction fills the same entry without moving the others.
        entries_[i].component = want ? c : nullptr;
        if (want)
            --nulls_;
        else
            ++nulls_;
        return;
    }
    if (!want) return;  // a member always has its entry
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(i), Entry{order, c});
    ++grew_;
}

void ComponentOrder::compact() {
    // Entries must hold still while a pass walks them; most frames change nothing.
    if (walking_ > 0 || nulls_ == 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.component == nullptr; }),
                   entries_.end());
    nulls_ = 0;
}

void ComponentOrder::clear() {
    entries_.clear();
    nulls_ = 0;
}

}  // namespace bw
