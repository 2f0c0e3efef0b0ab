// Submissions that arrive while the store is busy are written together: the first
// thread to find a free writer's place writes everything queued by then in one go
// (one transaction, one round trip) and hands each waiting thread its outcome.
// Under load a batch holds about as many submissions as there are threads waiting,
// so a store's fixed cost per write is paid once per batch instead of once per
// player. More than one writer keeps a remote store busy while a batch travels.
#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "RankStore.h"

namespace bw::rank {

class SubmitBatcher {
public:
    // Writes `rows` in order, filling one outcome each; false with `error` fails them all.
    using Write = std::function<bool(const std::vector<const RankRow*>& rows, std::vector<SubmitOutcome>& out,
                                     std::string& error)>;

    SubmitBatcher(int writers, Write write) : writers_(writers), write_(std::move(write)) {}

    // Waits until `row` is written, by this thread or another.
    bool submit(const RankRow& row, SubmitOutcome& out, std::string& error);

private:
    struct Pending {
        const RankRow* row;
        SubmitOutcome* out;
        std::string* error;
        bool taken = false;  // in a writer's batch
        bool ok = false;
        bool done = false;
        // Its own, so a finished batch wakes its threads and the next writer, not every waiting thread.
        std::condition_variable wake;
    };

    const int writers_;
    Write write_;
    std::mutex m_;
    std::vector<Pending*> queue_;
    int writing_ = 0;
};

}  // namespace bw::rank
