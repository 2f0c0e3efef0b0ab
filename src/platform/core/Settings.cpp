#include "platform/core/Settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <limits>

#include "platform/core/Log.h"

namespace bw {

const Settings::Table& Settings::engineDefaults() {
    static const Table d = {
        // Read by the web client.
        {"extra_ca_file", ""},
        {"net_stall_seconds", "30"},
        // Read by the desktop ad stand-in.
        {"ad_fill_rate", "1.0"},
        {"ad_fail_rate", "0.0"},
        {"ad_load_seconds", "1.0"},
        {"ad_display_fail_rate", "0.0"},
        {"ad_revenue", "0.01"},
        {"ad_video_seconds", "5"},
        // Read by the text renderer.
        {"font_dir", ""},
    };
    return d;
}

Settings::Settings() { addDefaults(engineDefaults()); }

void Settings::addDefaults(const Table& table) {
    for (const auto& entry : table) {
        const std::string& name = entry.first;
        bool known = std::any_of(known_.begin(), known_.end(), [&](const auto& k) { return k.first == name; });
        if (known) {
            // Two tables claiming one name: the code that registered it first reads it.
            Log::warn("Settings.addDefaults: " + name + " is already known; its first default stays");
            continue;
        }
        known_.push_back(entry);
        values_.try_emplace(name, entry.second);
        if (environmentApplied_) applyEnvironmentTo(name);
    }
}

static std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

bool Settings::loadFile(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        auto hash = line.find('#');
        if (hash != std::string::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) {
            if (error) *error = path + ":" + std::to_string(n) + ": expected name = value";
            return false;
        }
        values_[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return true;
}

void Settings::applyEnvironment() {
    environmentApplied_ = true;
    for (const auto& [k, v] : known_) applyEnvironmentTo(k);
}

void Settings::applyEnvironmentTo(const std::string& name) {
    std::string env = "BEATWAY_" + name;
    std::transform(env.begin(), env.end(), env.begin(), [](unsigned char c) { return std::toupper(c); });
    if (const char* val = std::getenv(env.c_str())) values_[name] = val;
}

std::string Settings::get(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

double Settings::getDouble(const std::string& name, double fallback) const {
    std::string v = get(name);
    if (v.empty()) return fallback;
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    return end && *end == '\0' ? d : fallback;
}

int Settings::getInt(const std::string& name, int fallback) const {
    std::string v = get(name);
    if (v.empty()) return fallback;
    char* end = nullptr;
    errno = 0;
    long l = std::strtol(v.c_str(), &end, 10);
    // Out of range reads as not a number rather than wrapping to another value.
    bool inRange = errno != ERANGE && l >= std::numeric_limits<int>::min() && l <= std::numeric_limits<int>::max();
    return end && *end == '\0' && inRange ? static_cast<int>(l) : fallback;
}

bool Settings::getBool(const std::string& name) const {
    std::string v = get(name);
    return v == "1" || v == "true" || v == "yes" || v == "on";
}

}  // namespace bw
