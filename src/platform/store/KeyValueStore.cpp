/*
 * Keeps typed values in one SQLite table, a row per key, read and written through two prepared
 * statements, get_ and put_. Opening tries the file for writing, then a copy of it in memory, then
 * a fresh file beside it, and last an empty store in memory. If a write or delete later meets a
 * disk fault, the open database is copied into memory and the operation is tried once more there.
 * From then on saving_ is false and changes last only as long as the object.
 */
#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <cctype>
#include <filesystem>

#include "platform/core/Log.h"

namespace bw {

namespace {

// WAL with NORMAL sync: a committed write survives the process being killed.
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;";
// The kind column says which value column counts. A row of another kind holds 0 in an unused
// number column and NULL in sval.
constexpr const char* kTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID;";

// Codes that say the disk will not take what is written, as opposed to a busy or
// malformed statement.
bool isDiskFault(int code) {
    // Extended result codes carry the primary code in their low byte: 778 (a failed write) & 0xff
    // is 10, which is SQLITE_IOERR.
    switch (code & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_FULL:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_PERM: return true;
        default: return false;
    }
}

// SQLite opens files lazily, so a file that is no database is noticed only at the first read. This
// query forces that read.
bool readable(sqlite3* db) {
    return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A read-only folder cannot take the WAL's shared-memory file; an immutable open
// reads the database without it.
std::string immutableUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    // Other bytes are percent-encoded, since a '?' or '#' in the path would otherwise end it. A
    // space (0x20) becomes %20. The unsigned type keeps c >> 4 within 0 to 15 for bytes above 127.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri.push_back(static_cast<char>(c));
        } else {
            uri.push_back('%');
            uri.push_back(hex[c >> 4]);
            uri.push_back(hex[c & 15]);
        }
    }
    return uri + "?immutable=1";
}

const char* kInMemory = "this session's changes stay in memory and are not saved";

}  // namespace

KeyValueStore::KeyValueStore(const std::string& path) : path_(path) {
    if (path == ":memory:") {
        if (!openInMemory(nullptr)) Log::error("KeyValueStore: cannot make a store in memory");
        return;
    }
    std::string why;
    if (openReadWrite(path, why)) return;
    Log::error("KeyValueStore: cannot open " + path + " for writing: " + why);
    if (sqlite3* readOnly = openReadOnly(path)) {
        // The copy is complete when this returns, so the read-only handle can be closed at once
        // and the file is not needed again.
        bool copied = openInMemory(readOnly);
        sqlite3_close(readOnly);
        if (copied) {
            saving_ = false;
            Log::error("KeyValueStore: " + path + " is read as it is; " + kInMemory);
            return;
        }
    }
    std::error_code ec;
    // exists() follows links and reports a dangling one as missing, hence the second test. When
    // nothing is there at all, no fresh file is tried and the store goes to memory.
    if (std::filesystem::exists(path, ec) || std::filesystem::is_symlink(path, ec)) {
        // Whatever is there may still be saved by hand: it is never overwritten or deleted.
        std::string fresh = freshPathFor(path);
        std::string freshWhy;
        if (openReadWrite(fresh, freshWhy)) {
            // Later messages then name the file in use. The fresh name depends only on the
            // original path, so a next session that fails the same way finds this store again.
            path_ = fresh;
            Log::error("KeyValueStore: " + path + " cannot be read; it is kept as it is and the store goes on in " +
                       fresh);
            return;
        }
        Log::error("KeyValueStore: " + path + " cannot be read and the fresh store " + fresh +
                   " cannot be opened: " + freshWhy);
    }
    saving_ = false;
    if (openInMemory(nullptr))
        Log::error("KeyValueStore: nothing of " + path + " can be read; " + kInMemory);
    else
        Log::error("KeyValueStore: cannot make a store in memory; writes are dropped");
}

KeyValueStore::~KeyValueStore() { close(); }

// Puts "-fresh" before the extension in the same folder: "saves/game.db" gives
// "saves/game-fresh.db".
std::string KeyValueStore::freshPathFor(const std::string& path) {
    std::filesystem::path p(path);
    std::string name = p.stem().string() + "-fresh" + p.extension().string();
    return (p.parent_path() / name).string();
}

bool KeyValueStore::openReadWrite(const std::string& path, std::string& why) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed.
        // The text is copied before that.
        why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return false;
    }
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    char* err = nullptr;
    bool ok = sqlite3_exec(db, kSetup, nullptr, nullptr, &err) == SQLITE_OK &&
              sqlite3_exec(db, kTable, nullptr, nullptr, &err) == SQLITE_OK;
    if (!ok) why = err ? err : sqlite3_errmsg(db);
    sqlite3_free(err);
    // A file that is read-only by itself opens quietly for reading only.
    if (ok && sqlite3_db_readonly(db, "main") == 1) {
        ok = false;
        why = "the file is read-only";
    }
    if (!ok) {
        sqlite3_close(db);
        return false;
    }
    // From here the object owns the handle, so a failure must go through close() and not
    // sqlite3_close() alone.
    adopt(db);
    if (get_ && put_) return true;
    why = sqlite3_errmsg(db);
    close();
    return false;
}

// Tries a normal read-only open first, as the immutable one takes no locks and assumes the file
// does not change. The caller must close the returned handle; null means neither way could read
// the file.
sqlite3* KeyValueStore::openReadOnly(const std::string& path) {
    for (bool immutable : {false, true}) {
        sqlite3* db = nullptr;
        std::string name = immutable ? immutableUri(path) : path;
        int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK && readable(db)) return db;
        sqlite3_close(db);
    }
    return nullptr;
}

bool KeyValueStore::openInMemory(sqlite3* copyFrom) {
    sqlite3* mem = nullptr;
    if (sqlite3_open(":memory:", &mem) != SQLITE_OK) {
        sqlite3_close(mem);
        return false;
    }
    if (copyFrom) {
        sqlite3_backup* backup = sqlite3_backup_init(mem, "main", copyFrom, "main");
        // -1 copies all pages in one step, and only SQLITE_DONE means that the copy is whole.
        int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) {
            Log::error(std::string("KeyValueStore: cannot read the store into memory: ") + sqlite3_errstr(rc));
            sqlite3_close(mem);
            return false;
        }
    }
    // This must follow the copy, which replaces the whole content of the target. It does nothing
    // if the table came along.
    if (sqlite3_exec(mem, kTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(mem);
        return false;
    }
    // The old database is closed only now because copyFrom may be db_ itself. If an earlier step
    // fails, db_ and its statements stay as they were.
    close();
    adopt(mem);
    return get_ && put_;
}

// Takes ownership of db and leaves either both statements ready or both null, which is what
// callers test for success. db_ is set first because prepare() reads it.
void KeyValueStore::adopt(sqlite3* db) {
    db_ = db;
    if (!prepare()) {
        sqlite3_finalize(get_);
        sqlite3_finalize(put_);
        get_ = put_ = nullptr;
    }
}

void KeyValueStore::close() {
    // Statements go first: sqlite3_close() refuses while one is still open. Clearing the pointers
    // makes a second call harmless, as when the destructor follows a failed open.
    sqlite3_finalize(get_);
    sqlite3_finalize(put_);
    get_ = put_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Returns true when the store now lives in memory and the caller should repeat its operation.
// Other errors, such as a busy database, change nothing. Clearing saving_ before the copy keeps a
// later fault from starting another one.
bool KeyValueStore::keepInMemoryAfter(int code, const std::string& what) {
    if (!saving_ || !db_ || !isDiskFault(code)) return false;
    saving_ = false;
    Log::error("KeyValueStore: " + what + " cannot be saved in " + path_ + " (" + sqlite3_errstr(code) + "); " +
               kInMemory);
    return openInMemory(db_);
}

bool KeyValueStore::prepare() {
    return sqlite3_prepare_v2(db_, "SELECT kind, ival, fval, sval FROM kv WHERE key=?1", -1, &get_, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, kind, ival, fval, sval) VALUES(?1,?2,?3,?4,?5)", -1,
                              &put_, nullptr) == SQLITE_OK;
}

namespace {
struct Row {
    int kind = 0;
    int64_t i = 0;
    double f = 0;
    std::string s;
};
// Returns false for a missing key, a null statement or a failed step alike, leaving row at its
// defaults.
bool fetch(sqlite3_stmt* st, const std::string& key, Row& row) {
    if (!st) return false;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(st) == SQLITE_ROW;
    if (found) {
        row.kind = sqlite3_column_int(st, 0);
        row.i = sqlite3_column_int64(st, 1);
        row.f = sqlite3_column_double(st, 2);
        // The text is NULL for number rows. Its length is taken from SQLite, so zero bytes inside
        // a string survive, and it is copied before the reset makes the pointer invalid.
        if (auto* t = sqlite3_column_text(st, 3))
            row.s.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, 3)));
    }
    // Ends the read now; a statement left on its row would keep a read transaction open.
    sqlite3_reset(st);
    return found;
}
}  // namespace

int32_t KeyValueStore::getInt(const std::string& key, int32_t def) const {
    Row r;
    // Kinds are not converted: after setFloat("x", 1.5), getInt("x", 7) gives 7.
    return fetch(get_, key, r) && r.kind == static_cast<int>(Kind::Int) ? static_cast<int32_t>(r.i) : def;
}

float KeyValueStore::getFloat(const std::string& key, float def) const {
    Row r;
    return fetch(get_, key, r) && r.kind == static_cast<int>(Kind::Float) ? static_cast<float>(r.f) : def;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& def) const {
    Row r;
    return fetch(get_, key, r) && r.kind == static_cast<int>(Kind::String) ? r.s : def;
}

bool KeyValueStore::hasKey(const std::string& key) const {
    Row r;
    return fetch(get_, key, r);
}

// Lets a caller tell a missing key from one stored with another kind, which the getters both
// answer with the default.
std::optional<KeyValueStore::Kind> KeyValueStore::kindOf(const std::string& key) const {
    Row r;
    if (!fetch(get_, key, r)) return std::nullopt;
    return static_cast<Kind>(r.kind);
}

// Replaces the whole row, so writing a key with a new kind drops its old value. A null s stores
// NULL in sval.
void KeyValueStore::write(const std::string& key, Kind kind, int32_t i, double f, const std::string* s) {
    // A second try only after the session moved into memory.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!put_) {
            Log::error("KeyValueStore: not open, write of " + key + " dropped");
            return;
        }
        sqlite3_reset(put_);
        sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(put_, 2, static_cast<int>(kind));
        sqlite3_bind_int64(put_, 3, i);
        sqlite3_bind_double(put_, 4, f);
        if (s)
            sqlite3_bind_text(put_, 5, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(put_, 5);
        int rc = sqlite3_step(put_);
        // Copied now because keepInMemoryAfter() may close the database that owns the message.
        std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
        sqlite3_reset(put_);
        if (rc == SQLITE_DONE) return;
        // After a move, put_ belongs to the database in memory, so the next round binds all values
        // again.
        if (attempt == 0 && keepInMemoryAfter(rc, "the write of " + key)) continue;
        Log::error("KeyValueStore: write of " + key + " failed: " + message);
        return;
    }
}

void KeyValueStore::setInt(const std::string& key, int32_t v) { write(key, Kind::Int, v, 0, nullptr); }
// A finite float fits a REAL exactly, so getFloat() returns the same value.
void KeyValueStore::setFloat(const std::string& key, float v) { write(key, Kind::Float, 0, v, nullptr); }
void KeyValueStore::setString(const std::string& key, const std::string& v) { write(key, Kind::String, 0, 0, &v); }

void KeyValueStore::deleteKey(const std::string& key) {
    for (int attempt = 0; attempt < 2 && db_; ++attempt) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key=?1", -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
        }
        // Must come before keepInMemoryAfter(), since an open statement would stop the old
        // database from closing.
        sqlite3_finalize(st);
        // Deleting a key that is not there also ends in SQLITE_DONE and counts as success.
        if (rc == SQLITE_DONE || rc == SQLITE_OK) return;
        if (attempt == 0 && keepInMemoryAfter(rc, "deleting " + key)) continue;
        Log::error("KeyValueStore: deleting " + key + " failed: " + sqlite3_errstr(rc));
        return;
    }
}

void KeyValueStore::deleteAll() {
    // Removes rows but not the table, so get_ and put_ stay usable. After a move the copy in
    // memory still holds the rows, and the second round deletes them there.
    for (int attempt = 0; attempt < 2 && db_; ++attempt) {
        int rc = sqlite3_exec(db_, "DELETE FROM kv", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return;
        if (attempt == 0 && keepInMemoryAfter(rc, "deleting every key")) continue;
        Log::error(std::string("KeyValueStore: deleting every key failed: ") + sqlite3_errstr(rc));
        return;
    }
}

// Also gives 0 when the store is not open or the query fails.
int KeyValueStore::keyCount() const {
    if (!db_) return 0;
    sqlite3_stmt* st = nullptr;
    int n = 0;
    if (sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM kv", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return n;
}

}  // namespace bw
