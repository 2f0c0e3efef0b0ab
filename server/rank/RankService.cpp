/*
 * Answers the three leaderboard requests by parsing the body, calling the store and wrapping the
 * result as JSON. Both list requests go through list(), which caches one finished answer per board
 * together with the version it was read at. Callers pass the version they need, and the mutex and
 * condition variable let one thread read a board while others wait for its result.
 */
#include "RankService.h"

#include <utility>
#include <vector>

namespace bw::rank {

RankService::RankService(RankStore& store, int top, std::string accessKey, Log log)
    : store_(store), top_(top), accessKey_(std::move(accessKey)), log_(std::move(log)) {}

std::string RankService::answer(ServerInterface request, const std::string& body) {
    switch (request) {
        case ServerInterface::getallrank: return allRank(body);
        case ServerInterface::submitdata: return submit(body, false);
        case ServerInterface::submitdatagetrank: return submit(body, true);
    }
    return refusal(ServerCode::UnknownError, "unknown request");
}

std::string RankService::storeFailure(const std::string& error) {
    // The store's own error goes to the log, and the client gets a general text.
    if (log_) log_("store: " + error);
    return refusal(ServerCode::ServerError, "the leaderboard is not available");
}

std::string RankService::submit(const std::string& body, bool withList) {
    RankRow row;
    std::string why;
    ServerCode code = parseSubmission(body, row, why);
    if (code != ServerCode::OK) return refusal(code, why);
    SubmitOutcome outcome;
    std::string error;
    if (!store_.submit(row, outcome, error)) return storeFailure(error);
    if (outcome.tooFrequent) return refusal(ServerCode::FrequentReq, "too many submissions; wait a second");
    if (!withList) return rankAnswer(outcome.rank);
    std::string answer;
    // Passing the version from this submission keeps an older cached list from being returned.
    if (!list(row.type, outcome.version, answer, error)) return storeFailure(error);
    return answer;
}

std::string RankService::allRank(const std::string& body) {
    std::string key, why;
    ServerCode code = parseAllRankRequest(body, key, why);
    if (code != ServerCode::OK) return refusal(code, why);
    // Checked before the store is touched, so a wrong key costs no read.
    if (!sameKey(key, accessKey_)) return refusal(ServerCode::ParamError, "wrong key");
    uint64_t version = 0;
    std::string answer, error;
    if (!store_.version(kDefaultBoard, version, error) || !list(kDefaultBoard, version, answer, error))
        return storeFailure(error);
    return answer;
}

bool RankService::list(int type, uint64_t version, std::string& answer, std::string& error) {
    std::unique_lock<std::mutex> lock(m_);
    // The reference is used again after the lock is dropped and retaken, so entries of lists_ must
    // not be removed or moved.
    Cached& c = lists_[type];
    // A newer list holds this submission too. Reading one board per waiting thread
    // would read it dozens of times for one change.
    read_.wait(lock, [&] { return !c.reading || (c.version >= version && !c.answer.empty()); });
    if (c.version >= version && !c.answer.empty()) {
        answer = c.answer;
        return true;
    }
    // Marks this thread as the board's reader, then reads without the lock so other boards and
    // cached answers are not held up.
    c.reading = true;
    lock.unlock();
    std::vector<RankRow> rows;
    uint64_t read = 0;
    bool ok = store_.top(type, top_, rows, read, error);
    if (ok) answer = listAnswer(rowsJson(rows));
    lock.lock();
    // Cleared on failure too, so a waiting thread can wake and try the read itself.
    c.reading = false;
    // Versions only grow, so an older read never replaces a newer list.
    if (ok && read >= c.version) {
        c.version = read;
        c.answer = answer;
    }
    // Threads waiting for different boards share this condition, so all are woken and each checks
    // its own board.
    read_.notify_all();
    return ok;
}

}  // namespace bw::rank
