#include "SubmitBatcher.h"

namespace bw::rank {

bool SubmitBatcher::submit(const RankRow& row, SubmitOutcome& out, std::string& error) {
    Pending mine{&row, &out, &error};
    std::unique_lock<std::mutex> lock(m_);
    queue_.push_back(&mine);
    mine.wake.wait(lock, [&] { return mine.done || (!mine.taken && writing_ < writers_); });
    if (mine.done) return mine.ok;
    // Still queued: this thread writes the queue, its own row among it.
    ++writing_;
    std::vector<Pending*> batch;
    batch.swap(queue_);
    for (Pending* p : batch) p->taken = true;
    lock.unlock();
    std::vector<const RankRow*> rows;
    for (Pending* p : batch) rows.push_back(p->row);
    std::vector<SubmitOutcome> outcomes(batch.size());
    std::string failure;
    bool ok = write_(rows, outcomes, failure);
    lock.lock();
    for (size_t i = 0; i < batch.size(); ++i) {
        batch[i]->ok = ok;
        if (ok)
            *batch[i]->out = outcomes[i];
        else
            *batch[i]->error = failure;
        batch[i]->done = true;
        batch[i]->wake.notify_one();
    }
    --writing_;
    // The oldest waiting thread writes next, taking everything queued meanwhile.
    if (!queue_.empty()) queue_.front()->wake.notify_one();
    return ok;
}

}  // namespace bw::rank
