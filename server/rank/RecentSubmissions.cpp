#include "RecentSubmissions.h"

#include <algorithm>

namespace bw::rank {

bool RecentSubmissions::admit(const std::string& uid, int64_t nowMs) {
    if (times_.size() >= sweepAt_) forgetQuiet(nowMs);
    auto& t = times_[uid];
    std::erase_if(t, [&](int64_t at) { return nowMs - at >= 1000; });
    if (static_cast<int>(t.size()) >= perSecond_) return false;
    t.push_back(nowMs);
    return true;
}

void RecentSubmissions::forgetQuiet(int64_t nowMs) {
    std::erase_if(times_, [&](const auto& e) { return e.second.empty() || nowMs - e.second.back() >= 1000; });
    // Sweeping again only after the map has doubled keeps the cost per submission constant.
    sweepAt_ = std::max<size_t>(1024, times_.size() * 2);
}

}  // namespace bw::rank
