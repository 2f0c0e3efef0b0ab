// Where the boards live. Two kinds: one SQLite file for one server process, or a
// Redis shared by several processes behind a load balancer. Either answers the same.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RankProtocol.h"

namespace bw::rank {

struct SubmitOutcome {
    bool tooFrequent = false;  // refused: more than 2 submissions in a second from this uid
    int64_t rank = 0;          // 1-based place on the board after the submission
    uint64_t version = 0;      // the board's top-list version after it
};

class RankStore {
public:
    virtual ~RankStore() = default;

    // Records a submission: name, country and fbid replace the player's; the score only rises.
    // Ties are broken by uid, the greater first. False with `error` when the store failed.
    virtual bool submit(const RankRow& row, SubmitOutcome& out, std::string& error) = 0;
    // The version of board `type`'s top list: it changes whenever the first `top` rows may have.
    virtual bool version(int type, uint64_t& out, std::string& error) = 0;
    // The first `count` rows of board `type`, best first, and the version they belong to.
    virtual bool top(int type, int count, std::vector<RankRow>& rows, uint64_t& version, std::string& error) = 0;
    // Loads many players at once (a migration or a load test), as submissions without the rate limit.
    virtual bool importRows(const std::vector<RankRow>& rows, std::string& error) = 0;
};

// Submissions accepted from one uid within one second.
constexpr int kSubmissionsPerSecond = 2;

// "sqlite:PATH" or "redis://HOST:PORT"; `top` is the length of the lists served.
// Null with `error` when the text names no store or the store cannot be opened.
std::unique_ptr<RankStore> openRankStore(const std::string& spec, int top, std::string& error);

// Checks the form of a store text without opening it.
bool validStoreSpec(const std::string& spec, std::string& error);

}  // namespace bw::rank
