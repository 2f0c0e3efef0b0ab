// Rounding of a float setting to an integer one: to the nearest integer,
// halves to the even neighbour, saturating at the int32 range (NaN reads 0).
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace bw {

inline int32_t roundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    double lo = std::floor(v);
    double diff = v - lo;
    double r = diff < 0.5 ? lo : diff > 0.5 ? lo + 1 : (std::fmod(lo, 2.0) == 0 ? lo : lo + 1);
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

}  // namespace bw
