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
    std::string json;
    if (!list(row.type, outcome.version, json, error)) return storeFailure(error);
    return listAnswer(json);
}

std::string RankService::allRank(const std::string& body) {
    std::string key, why;
    ServerCode code = parseAllRankRequest(body, key, why);
    if (code != ServerCode::OK) return refusal(code, why);
    if (!sameKey(key, accessKey_)) return refusal(ServerCode::ParamError, "wrong key");
    uint64_t version = 0;
    std::string json, error;
    if (!store_.version(kDefaultBoard, version, error) || !list(kDefaultBoard, version, json, error))
        return storeFailure(error);
    return listAnswer(json);
}

bool RankService::list(int type, uint64_t version, std::string& json, std::string& error) {
    {
        std::lock_guard<std::mutex> lock(m_);
        auto it = lists_.find(type);
        if (it != lists_.end() && it->second.version == version) {
            json = it->second.json;
            return true;
        }
    }
    std::vector<RankRow> rows;
    uint64_t read = 0;
    if (!store_.top(type, top_, rows, read, error)) return false;
    json = rowsJson(rows);
    std::lock_guard<std::mutex> lock(m_);
    // Versions only grow, so an older read never replaces a newer list.
    Cached& c = lists_[type];
    if (read >= c.version) c = Cached{read, json};
    return true;
}

}  // namespace bw::rank
