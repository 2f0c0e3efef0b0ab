/*
 * Keeps the boards in SQLite and mirrors their scores, order and versions in memory. A submission
 * goes through the batcher to submitBatch, which applies the rate limit, commits the admitted rows
 * in one transaction and only then updates the memory, so a failed write leaves the mirror as it
 * was. Places and versions are answered from memory, while the rows of a list are read from the
 * file. One mutex covers both sides, so a list and its version always match. Opening rebuilds the
 * mirror from the file before the store is handed out.
 */
#include "SqliteRankStore.h"

#include <chrono>

namespace bw::rank {
namespace {

// The index has the same order as the list query and as Better in memory: score, then uid, both
// descending. Changing one of the three alone would make lists and places disagree.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players(uid TEXT PRIMARY KEY, fbid TEXT NOT NULL, country TEXT NOT NULL,"
    " name TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS scores(type INTEGER NOT NULL, uid TEXT NOT NULL, score INTEGER NOT NULL,"
    " PRIMARY KEY(type, uid)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS scores_order ON scores(type, score DESC, uid DESC);";

std::string columnText(sqlite3_stmt* s, int i) {
    const unsigned char* t = sqlite3_column_text(s, i);
    // The text is fetched before its byte count, since the count refers to the converted UTF-8
    // form. SQL NULL becomes an empty string.
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, i)))
             : std::string();
}

void bindText(sqlite3_stmt* s, int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not live until the
    // statement is stepped.
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

// A steady clock, so changing the system time neither blocks a player nor lifts the limit.
int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SqliteRankStore::SqliteRankStore(sqlite3* db, int top) : db_(db), top_(top) {}

SqliteRankStore::~SqliteRankStore() {
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some. Finalizing a null pointer does nothing, so a store whose opening stopped halfway is
    // cleaned up here too.
    for (sqlite3_stmt* s : {upsertPlayer_, upsertScore_, selectTop_}) sqlite3_finalize(s);
    sqlite3_close(db_);
}

std::unique_ptr<SqliteRankStore> SqliteRankStore::open(const std::string& path, int top, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = "cannot open the store " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite usually hands out a connection even when opening fails, and it must be closed
        // after its message has been read.
        sqlite3_close(db);
        return nullptr;
    }
    // From here the store owns the connection, so the early returns below close it through the
    // destructor.
    std::unique_ptr<SqliteRankStore> store(new SqliteRankStore(db, top));
    // Exclusive before WAL: the lock is then held for the whole run and the WAL index
    // lives in this process, so no second server can write behind this one's memory.
    if (!store->exec("PRAGMA locking_mode=EXCLUSIVE", error)) return nullptr;
    // The empty exclusive transaction takes the file lock now instead of at the first write, so a
    // second server fails at start and not in the middle of a submission.
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errcode(db) == SQLITE_BUSY ? "the store " + path + " is in use by another server"
                                                   : "cannot open the store " + path + ": " + sqlite3_errmsg(db);
        return nullptr;
    }
    // The order matters: the statements can be prepared only once their tables exist, and loading
    // reads the scores table.
    if (!store->exec("PRAGMA synchronous=NORMAL", error) || !store->exec(kSchema, error) || !store->prepare(error) ||
        !store->load(error))
        return nullptr;
    return store;
}

bool SqliteRankStore::exec(const char* sql, std::string& error) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = failure("store");
    return false;
}

std::string SqliteRankStore::failure(const char* what) const {
    return std::string(what) + " failed: " + sqlite3_errmsg(db_);
}

// The score upsert keeps the larger value: with 500 stored, a submission of 300 leaves 500. The
// player upsert replaces fbid, country and name whatever the score.
bool SqliteRankStore::prepare(std::string& error) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&upsertPlayer_,
         "INSERT INTO players(uid, fbid, country, name) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(uid) DO UPDATE SET"
         " fbid = excluded.fbid, country = excluded.country, name = excluded.name"},
        {&upsertScore_,
         "INSERT INTO scores(type, uid, score) VALUES(?1, ?2, ?3) ON CONFLICT(type, uid) DO UPDATE SET"
         " score = max(score, excluded.score)"},
        {&selectTop_,
         "SELECT s.uid, p.fbid, p.country, s.score, p.name FROM scores s JOIN players p ON p.uid = s.uid"
         " WHERE s.type = ?1 ORDER BY s.score DESC, s.uid DESC LIMIT ?2"}};
    for (auto& [stmt, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
            error = failure("preparing the store");
            return false;
        }
    }
    return true;
}

// Needs no lock, as no other thread has the store yet. Rows may come in any order because place()
// sorts them in. It also raises the versions on the way, so a loaded board usually starts above 1.
bool SqliteRankStore::load(std::string& error) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT type, uid, score FROM scores", -1, &s, nullptr) != SQLITE_OK) {
        error = failure("loading the store");
        return false;
    }
    RankRow row;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        row.type = sqlite3_column_int(s, 0);
        row.uid = columnText(s, 1);
        row.score = sqlite3_column_int64(s, 2);
        place(row);
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        error = failure("loading the store");
        return false;
    }
    return true;
}

bool SqliteRankStore::write(const RankRow& row, std::string& error) {
    // A statement that has been stepped must be reset before it takes new bindings; doing it here
    // also clears what a failed write left behind.
    sqlite3_reset(upsertPlayer_);
    bindText(upsertPlayer_, 1, row.uid);
    bindText(upsertPlayer_, 2, row.fbid);
    bindText(upsertPlayer_, 3, row.country);
    bindText(upsertPlayer_, 4, row.name);
    sqlite3_reset(upsertScore_);
    sqlite3_bind_int(upsertScore_, 1, row.type);
    bindText(upsertScore_, 2, row.uid);
    sqlite3_bind_int64(upsertScore_, 3, row.score);
    if (sqlite3_step(upsertPlayer_) != SQLITE_DONE || sqlite3_step(upsertScore_) != SQLITE_DONE) {
        error = failure("writing a score");
        return false;
    }
    return true;
}

// Keeps the better of the old and new score and counts the entries ahead of it. On a board with
// 900, 700 and 500, a new player's 800 has one entry ahead and gets place 2. A lower score than
// the player's best moves nothing and answers the place of that best.
int64_t SqliteRankStore::place(const RankRow& row) {
    Board& board = boards_[row.type];
    auto [it, added] = board.scores.try_emplace(row.uid, row.score);
    if (added) {
        // The tree points to the uid inside the map's key instead of copying it. This holds
        // because unordered_map never moves its elements when it grows, and entries are not
        // removed.
        board.order.insert({row.score, &it->first});
    } else if (row.score > it->second) {
        // The old entry must leave the tree before the score changes: it is found by its old
        // score, and the tree keeps its own copy of that score.
        board.order.erase({it->second, &it->first});
        it->second = row.score;
        board.order.insert({row.score, &it->first});
    }
    int64_t rank = static_cast<int64_t>(board.order.order_of_key({it->second, &it->first})) + 1;
    // Only a row that is now among the first `top_` can have changed them.
    if (rank <= top_) ++board.version;
    return rank;
}

bool SqliteRankStore::writeAll(const std::vector<const RankRow*>& rows, std::string& error) {
    if (!exec("BEGIN IMMEDIATE", error)) return false;
    for (const RankRow* r : rows) {
        if (!write(*r, error)) {
            // The rollback gets its own string so that it cannot overwrite the error that caused
            // it.
            std::string ignored;
            exec("ROLLBACK", ignored);
            return false;
        }
    }
    return exec("COMMIT", error);
}

bool SqliteRankStore::submit(const RankRow& row, SubmitOutcome& out, std::string& error) {
    return batcher_.submit(row, out, error);
}

bool SqliteRankStore::submitBatch(const std::vector<const RankRow*>& rows, std::vector<SubmitOutcome>& out,
                                  std::string& error) {
    std::lock_guard<std::mutex> lock(m_);
    std::vector<const RankRow*> admitted;
    // One clock reading serves the whole batch, so its submissions count as simultaneous: of three
    // from one uid, at most two are admitted.
    int64_t now = steadyMs();
    for (size_t i = 0; i < rows.size(); ++i) {
        out[i].tooFrequent = !recent_.admit(rows[i]->uid, now);
        if (!out[i].tooFrequent) admitted.push_back(rows[i]);
    }
    // When everything was refused no transaction is opened. Refused rows keep the `rank` and
    // `version` the caller put in `out`.
    if (admitted.empty()) return true;
    if (!writeAll(admitted, error)) return false;
    // Places are taken in submission order after the commit. If one player sends 500 and then 800
    // in a batch, the first answer is the place with 500 and the second the place with 800.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (out[i].tooFrequent) continue;
        out[i].rank = place(*rows[i]);
        out[i].version = boards_[rows[i]->type].version;
    }
    return true;
}

bool SqliteRankStore::version(int type, uint64_t& out, std::string& error) {
    std::lock_guard<std::mutex> lock(m_);
    // Asking for an unknown board creates it empty, with version 1.
    out = boards_[type].version;
    return true;
}

bool SqliteRankStore::top(int type, int count, std::vector<RankRow>& rows, uint64_t& version, std::string& error) {
    std::lock_guard<std::mutex> lock(m_);
    rows.clear();
    // Ends the previous read, which may have stopped on an error, so the query starts again from
    // the first row.
    sqlite3_reset(selectTop_);
    sqlite3_bind_int(selectTop_, 1, type);
    sqlite3_bind_int(selectTop_, 2, count);
    int rc;
    while ((rc = sqlite3_step(selectTop_)) == SQLITE_ROW) {
        RankRow r;
        r.uid = columnText(selectTop_, 0);
        r.fbid = columnText(selectTop_, 1);
        r.type = type;
        r.country = columnText(selectTop_, 2);
        r.score = sqlite3_column_int64(selectTop_, 3);
        r.name = columnText(selectTop_, 4);
        rows.push_back(std::move(r));
    }
    if (rc != SQLITE_DONE) {
        error = failure("reading a board");
        return false;
    }
    // Read under the same lock as the rows; a submission in between could otherwise give old rows
    // a newer version, and a cache would keep them as current.
    version = boards_[type].version;
    return true;
}

// All rows go into one transaction and reach memory only after it commits. The rate limiter is
// neither asked nor told. The pointers refer to the caller's vector, which is not changed
// meanwhile.
bool SqliteRankStore::importRows(const std::vector<RankRow>& rows, std::string& error) {
    std::lock_guard<std::mutex> lock(m_);
    std::vector<const RankRow*> all;
    for (auto& r : rows) all.push_back(&r);
    if (!writeAll(all, error)) return false;
    for (auto& r : rows) place(r);
    return true;
}

}  // namespace bw::rank
