// Components kept in the order they were added to the scene, for a pass that must
// visit them as a walk over every component would: members may leave or join while
// the pass runs, and each is visited if it is a member when the pass reaches its place.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bw {

class Component;

class ComponentOrder {
public:
    // Makes c (at place `order`) a member or not; `member` is c's own record of it.
    void set(Component* c, uint64_t order, bool want, bool& member);
    // Calls visit(c) for every member placed before `limit`, in order.
    template <class F>
    void forEach(uint64_t limit, F&& visit) {
        ++walking_;
        for (size_t i = 0; i < entries_.size(); ++i) {
            const Entry e = entries_[i];
            if (e.order >= limit) break;
            if (!e.component) continue;
            const uint64_t grew = grew_;
            visit(e.component);
            // A member joined during that visit and moved the entries: find our place again.
            if (grew_ != grew) i = find(e.order);
        }
        --walking_;
        compact();
    }
    size_t size() const { return entries_.size() - nulls_; }
    void clear();

private:
    struct Entry {
        uint64_t order;
        Component* component;  // null: left, its place kept until the next compaction
    };
    size_t find(uint64_t order) const;
    void compact();

    std::vector<Entry> entries_;
    size_t nulls_ = 0;
    uint64_t grew_ = 0;
    int walking_ = 0;
};

}  // namespace bw
