#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include "platform/core/Log.h"

namespace bw {

KeyValueStore::KeyValueStore(const std::string& path) : path_(path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        Log::error("KeyValueStore: cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 2000);
    // WAL with NORMAL sync: a committed write survives the process being killed.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
        "ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID;";
    char* err = nullptr;
    if (sqlite3_exec(db_, setup, nullptr, nullptr, &err) != SQLITE_OK || !prepare()) {
        Log::error("KeyValueStore: cannot set up " + path + ": " + (err ? err : sqlite3_errmsg(db_)));
        sqlite3_free(err);
        sqlite3_finalize(get_);
        sqlite3_finalize(put_);
        get_ = put_ = nullptr;
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

KeyValueStore::~KeyValueStore() {
    sqlite3_finalize(get_);
    sqlite3_finalize(put_);
    if (db_) sqlite3_close(db_);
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
bool fetch(sqlite3_stmt* st, const std::string& key, Row& row) {
    if (!st) return false;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(st) == SQLITE_ROW;
    if (found) {
        row.kind = sqlite3_column_int(st, 0);
        row.i = sqlite3_column_int64(st, 1);
        row.f = sqlite3_column_double(st, 2);
        if (auto* t = sqlite3_column_text(st, 3))
            row.s.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, 3)));
    }
    sqlite3_reset(st);
    return found;
}
}  // namespace

int32_t KeyValueStore::getInt(const std::string& key, int32_t def) const {
    Row r;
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

std::optional<KeyValueStore::Kind> KeyValueStore::kindOf(const std::string& key) const {
    Row r;
    if (!fetch(get_, key, r)) return std::nullopt;
    return static_cast<Kind>(r.kind);
}

void KeyValueStore::write(const std::string& key, Kind kind, int32_t i, double f, const std::string* s) {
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
    if (sqlite3_step(put_) != SQLITE_DONE)
        Log::error("KeyValueStore: write of " + key + " failed: " + sqlite3_errmsg(db_));
    sqlite3_reset(put_);
}

void KeyValueStore::setInt(const std::string& key, int32_t v) { write(key, Kind::Int, v, 0, nullptr); }
void KeyValueStore::setFloat(const std::string& key, float v) { write(key, Kind::Float, 0, v, nullptr); }
void KeyValueStore::setString(const std::string& key, const std::string& v) { write(key, Kind::String, 0, 0, &v); }

void KeyValueStore::deleteKey(const std::string& key) {
    if (!db_) return;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key=?1", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
    }
    sqlite3_finalize(st);
}

void KeyValueStore::deleteAll() {
    if (db_) sqlite3_exec(db_, "DELETE FROM kv", nullptr, nullptr, nullptr);
}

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
