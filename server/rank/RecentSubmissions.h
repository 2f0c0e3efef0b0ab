// Which uids submitted too often: at most `perSecond` accepted submissions from
// one uid within any second. Forgets uids that have been quiet for a second, so
// it holds only the last second's submitters. Not locked: the owner locks.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace bw::rank {

class RecentSubmissions {
public:
    explicit RecentSubmissions(int perSecond) : perSecond_(perSecond) {}

    // True (and counted) when `uid` may submit at `nowMs`, a steady clock in milliseconds.
    bool admit(const std::string& uid, int64_t nowMs);
    // Uids remembered now.
    size_t size() const { return times_.size(); }

private:
    void forgetQuiet(int64_t nowMs);

    const int perSecond_;
    // Each uid's last accepted submission times, oldest first.
    std::unordered_map<std::string, std::vector<int64_t>> times_;
    size_t sweepAt_ = 1024;
};

}  // namespace bw::rank
