// Deployment settings: built-in defaults, then a config file of `name = value`
// lines, then environment variables BEATWAY_<NAME>. Values are never logged.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace bw {

class Settings {
public:
    // Every known setting with its default, in a stable order.
    static const std::vector<std::pair<std::string, std::string>>& defaults();

    Settings();
    // Reads `name = value` lines ('#' starts a comment). False with `error` set on failure.
    bool loadFile(const std::string& path, std::string* error = nullptr);
    // Applies BEATWAY_<NAME> environment overrides for the known names.
    void applyEnvironment();
    void set(const std::string& name, const std::string& value) { values_[name] = value; }

    std::string get(const std::string& name) const;
    double getDouble(const std::string& name, double fallback = 0) const;
    int getInt(const std::string& name, int fallback = 0) const;
    bool getBool(const std::string& name) const;
    bool has(const std::string& name) const { return values_.count(name) > 0; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace bw
