// The three leaderboard requests over a store: checks the body, writes, places,
// and answers. Each board's list answer is kept serialized with the version it
// belongs to, so most answers copy it instead of reading the board again; when it
// is stale one thread reads the board and the others wait for its list.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "RankProtocol.h"
#include "RankStore.h"

namespace bw::rank {

// The board getallrank lists: the one the game submits to.
constexpr int kDefaultBoard = 1;

class RankService {
public:
    using Log = std::function<void(const std::string&)>;

    // `accessKey` empty: getallrank is always refused. `log` gets store failures.
    RankService(RankStore& store, int top, std::string accessKey, Log log);

    // The answer body to one request.
    std::string answer(ServerInterface request, const std::string& body);

private:
    std::string submit(const std::string& body, bool withList);
    std::string allRank(const std::string& body);
    // The board's list answer as of `version` or later, read again only when the cached one is older.
    bool list(int type, uint64_t version, std::string& answer, std::string& error);
    std::string storeFailure(const std::string& error);

    struct Cached {
        uint64_t version = 0;
        std::string answer;
        bool reading = false;  // a thread is reading the board
    };
    RankStore& store_;
    const int top_;
    const std::string accessKey_;
    Log log_;
    std::mutex m_;
    std::condition_variable read_;
    std::map<int, Cached> lists_;
};

}  // namespace bw::rank
