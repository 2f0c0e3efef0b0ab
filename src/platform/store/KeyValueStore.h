// Persistent key-value store over SQLite. Keys are case-sensitive; each holds
// one value of one kind (32-bit int, 32-bit float, string). Reading another
// kind or a missing key answers the caller's default. Every write is its own
// committed transaction in WAL mode, so a crash loses nothing already written.
//
// A store that cannot be written (read-only folder, full disk) is read into memory:
// what it holds is still answered and this session's writes are kept in memory,
// but nothing reaches the disk (isSaving() is false). A file that cannot be read at
// all (corrupt, a folder in its place) is never touched: a fresh store is kept
// beside it (freshPathFor) instead.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace bw {

class KeyValueStore {
public:
    enum class Kind { Int = 1, Float = 2, String = 3 };

    // Opens (creating) the database at `path` (":memory:" for none on disk).
    explicit KeyValueStore(const std::string& path);
    // Where the fresh store goes when the one at `path` cannot be read: "store.db" ->
    // "store-fresh.db" in the same folder.
    static std::string freshPathFor(const std::string& path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    // The file in use: the path given, or the fresh store beside it.
    const std::string& path() const { return path_; }
    // Whether writes reach the disk; false once the store was found unwritable.
    bool isSaving() const { return saving_; }

    int32_t getInt(const std::string& key, int32_t def) const;
    float getFloat(const std::string& key, float def) const;
    std::string getString(const std::string& key, const std::string& def) const;
    void setInt(const std::string& key, int32_t v);
    void setFloat(const std::string& key, float v);
    void setString(const std::string& key, const std::string& v);
    bool hasKey(const std::string& key) const;
    std::optional<Kind> kindOf(const std::string& key) const;
    void deleteKey(const std::string& key);
    // Deletes every key.
    void deleteAll();
    int keyCount() const;

private:
    bool openReadWrite(const std::string& path, std::string& why);
    bool openInMemory(sqlite3* copyFrom);
    sqlite3* openReadOnly(const std::string& path);
    void adopt(sqlite3* db);
    void close();
    // After a failed statement: when its code means the disk will not take writes,
    // the session goes on in memory. True when it did (the caller tries once more).
    bool keepInMemoryAfter(int code, const std::string& what);
    bool prepare();
    void write(const std::string& key, Kind kind, int32_t i, double f, const std::string* s);
    std::string path_;
    bool saving_ = true;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
};

}  // namespace bw
