// Persistent key-value store over SQLite. Keys are case-sensitive; each holds
// one value of one kind (32-bit int, 32-bit float, string). Reading another
// kind or a missing key answers the caller's default. Every write is its own
// committed transaction in WAL mode, so a crash loses nothing already written.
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
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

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
    bool prepare();
    void write(const std::string& key, Kind kind, int32_t i, double f, const std::string* s);
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
};

}  // namespace bw
