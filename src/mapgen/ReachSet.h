// A set of lateral offsets as sorted, disjoint closed intervals within the
// car's range: where the car can be, or where it is allowed to be.
#pragma once
#include <vector>

namespace bw::mapgen {

struct Interval {
    double lo, hi;
};

class ReachSet {
public:
    // Just the offset x.
    static ReachSet point(double x);
    // The whole range.
    static ReachSet full();
    // Offsets within `reach` of any of `xs`.
    static ReachSet around(const std::vector<double>& xs, double reach);
    // The range without the open bands closer than `clearance` to any of `xs`.
    static ReachSet avoiding(const std::vector<double>& xs, double clearance);

    // Grows every interval by r either side (staying in range).
    void expand(double r);
    // A copy grown by r.
    ReachSet expanded(double r) const;
    // Keeps only what `other` also holds.
    void intersect(const ReachSet& other);
    bool empty() const { return parts_.empty(); }
    // Width of the widest interval, 0 when empty.
    double widest() const;
    const std::vector<Interval>& parts() const { return parts_; }

private:
    void normalise();
    std::vector<Interval> parts_;
};

}  // namespace bw::mapgen
