// The boards in one Redis shared by every server process: a sorted set per board
// (member uid, score only raised: ZADD GT), a hash per player (fbid, country, name),
// the rate limit and a top-list version beside them. Submissions go in batches, one
// Lua script each, so the check, the write and the place of every submission are
// one step for all processes, and one round trip for all the batch.
#pragma once
#include <hiredis.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "RankStore.h"
#include "SubmitBatcher.h"

namespace bw::rank {

class RedisRankStore : public RankStore {
public:
    // Null with `error` when Redis does not answer a PING.
    static std::unique_ptr<RedisRankStore> open(const std::string& host, int port, int top, std::string& error);
    ~RedisRankStore() override;

    bool submit(const RankRow& row, SubmitOutcome& out, std::string& error) override;
    bool version(int type, uint64_t& out, std::string& error) override;
    bool top(int type, int count, std::vector<RankRow>& rows, uint64_t& version, std::string& error) override;
    bool importRows(const std::vector<RankRow>& rows, std::string& error) override;

private:
    struct ReplyFree {
        void operator()(redisReply* r) const { freeReplyObject(r); }
    };
    using Reply = std::unique_ptr<redisReply, ReplyFree>;
    struct Script {
        std::string body, sha;
    };

    RedisRankStore(std::string host, int port, int top);
    bool submitBatch(const std::vector<const RankRow*>& rows, std::vector<SubmitOutcome>& out, std::string& error);
    redisContext* borrow(std::string& error);
    void giveBack(redisContext* c);
    // One command; a null reply (with `error`) when the connection failed or Redis said no.
    Reply command(redisContext* c, const std::vector<std::string>& args, std::string& error);
    // Runs a script by its digest, sending its body only when Redis does not know it yet.
    Reply run(redisContext* c, const Script& s, const std::vector<std::string>& keysThenArgs, int keys,
              std::string& error);

    // Batches in flight at once: one runs in Redis while the next travels.
    static constexpr int kWriters = 2;
    const std::string host_;
    const int port_;
    const int top_;
    Script submitScript_, topScript_, versionScript_;
    std::mutex m_;
    std::vector<redisContext*> idle_;
    SubmitBatcher batcher_{kWriters,
                           [this](auto& rows, auto& out, auto& error) { return submitBatch(rows, out, error); }};
};

}  // namespace bw::rank
