// The boards in one SQLite file (WAL), for one server process: the file is held
// locked while the server runs, so a second server on it refuses to start. The
// order of each board is also kept in memory (an order-statistics tree loaded at
// start), so a player's place costs a tree walk instead of counting rows.
#pragma once
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "RankStore.h"
#include "RecentSubmissions.h"
#include "SubmitBatcher.h"

namespace bw::rank {

class SqliteRankStore : public RankStore {
public:
    // Null with `error` when the file cannot be opened or another server holds it.
    static std::unique_ptr<SqliteRankStore> open(const std::string& path, int top, std::string& error);
    ~SqliteRankStore() override;

    bool submit(const RankRow& row, SubmitOutcome& out, std::string& error) override;
    bool version(int type, uint64_t& out, std::string& error) override;
    bool top(int type, int count, std::vector<RankRow>& rows, uint64_t& version, std::string& error) override;
    bool importRows(const std::vector<RankRow>& rows, std::string& error) override;

private:
    // A place on a board: the score, then the uid (kept by the board's score map).
    using Place = std::pair<int64_t, const std::string*>;
    struct Better {
        bool operator()(const Place& a, const Place& b) const {
            return a.first != b.first ? a.first > b.first : *a.second > *b.second;
        }
    };
    using Order = __gnu_pbds::tree<Place, __gnu_pbds::null_type, Better, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;
    struct Board {
        std::unordered_map<std::string, int64_t> scores;
        Order order;
        uint64_t version = 1;
    };

    SqliteRankStore(sqlite3* db, int top);
    bool prepare(std::string& error);
    bool load(std::string& error);
    bool exec(const char* sql, std::string& error);
    // Writes one row inside the caller's transaction.
    bool write(const RankRow& row, std::string& error);
    // Writes the rows in one transaction; nothing of them when it fails.
    bool writeAll(const std::vector<const RankRow*>& rows, std::string& error);
    // A batch of submissions: the rate limit, one transaction, then the places in order.
    bool submitBatch(const std::vector<const RankRow*>& rows, std::vector<SubmitOutcome>& out, std::string& error);
    // Puts the row's score on its board in memory; answers its 1-based place.
    int64_t place(const RankRow& row);
    std::string failure(const char* what) const;

    sqlite3* db_;
    const int top_;
    sqlite3_stmt* upsertPlayer_ = nullptr;
    sqlite3_stmt* upsertScore_ = nullptr;
    sqlite3_stmt* selectTop_ = nullptr;
    std::mutex m_;
    std::map<int, Board> boards_;
    RecentSubmissions recent_{kSubmissionsPerSecond};
    // One writer: the file takes one transaction at a time.
    SubmitBatcher batcher_{1, [this](auto& rows, auto& out, auto& error) { return submitBatch(rows, out, error); }};
};

}  // namespace bw::rank
