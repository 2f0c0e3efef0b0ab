// Deployment settings: built-in defaults, then a config file of `name = value`
// lines, then environment variables BEATWAY_<NAME>. Values are never logged.
// The engine knows only the settings its own code reads; the game adds its
// own table with addDefaults() before the config file is loaded.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bw {

class Settings {
public:
    using Table = std::vector<std::pair<std::string, std::string>>;

    // The settings the engine itself reads, with their defaults.
    static const Table& engineDefaults();

    Settings();
    // Makes more settings known, each with its default. A name that is already
    // known keeps its default; a value already given (by set or a file) stays.
    void addDefaults(const Table& table);
    // Every known setting with its default, in the order they were added.
    const Table& defaults() const { return known_; }

    // Reads `name = value` lines ('#' starts a comment). A bad line or an empty name is
    // skipped with a warning naming its line, an unknown name is kept with a warning.
    // False with `error` set when the file cannot be read at all: missing, a folder, or
    // larger than kMaxFileBytes (then nothing of it is applied).
    bool loadFile(const std::string& path, std::string* error = nullptr);
    static constexpr size_t kMaxFileBytes = 1024 * 1024;
    // Applies BEATWAY_<NAME> environment overrides for the known names, and for
    // names made known later.
    void applyEnvironment();
    void set(const std::string& name, const std::string& value) { values_[name] = value; }

    std::string get(const std::string& name) const;
    double getDouble(const std::string& name, double fallback = 0) const;
    int getInt(const std::string& name, int fallback = 0) const;
    bool getBool(const std::string& name) const;
    bool has(const std::string& name) const { return values_.count(name) > 0; }

private:
    void applyEnvironmentTo(const std::string& name);

    Table known_;
    std::map<std::string, std::string> values_;
    bool environmentApplied_ = false;
};

}  // namespace bw
