#include "platform/core/Settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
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
        {"ad_drop_notices", "0.0"},
        // Read by the text renderer.
        {"font_dir", ""},
        // Read by the world renderer: on, off, or auto (smoothed edges except on a software GL).
        {"world_msaa", "auto"},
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
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return fail(path + " is a folder, not a settings file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open " + path);
    // Read one byte past the limit to tell a full-size file from a larger one (or an endless device).
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return fail("cannot read " + path);
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) return fail(path + " is larger than 1 MB; not read");

    // A bad line costs that line only: the rest of the file still counts.
    auto skip = [&](int n, const std::string& why) {
        Log::warn("Settings.loadFile: " + path + ":" + std::to_string(n) + ": " + why);
    };
    size_t start = 0;
    for (int n = 1; start < text.size(); ++n) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        auto hash = line.find('#');
        if (hash != std::string::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) {
            skip(n, "expected name = value; line skipped");
            continue;
        }
        std::string name = trim(line.substr(0, eq));
        if (name.empty()) {
            skip(n, "no name before '='; line skipped");
            continue;
        }
        bool known = std::any_of(known_.begin(), known_.end(), [&](const auto& k) { return k.first == name; });
        // Kept as given (a later table may declare it), but a misspelt name should not go unseen.
        if (!known) skip(n, "unknown setting " + name + "; kept as given");
        values_[name] = trim(line.substr(eq + 1));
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
    // The whole string must be consumed: "1.5" parses, while "1.5s" leaves end at the 's' and
    // gives the fallback.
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

// The match is exact and case-sensitive, so "TRUE" reads as false, as does an unset name.
bool Settings::getBool(const std::string& name) const {
    std::string v = get(name);
    return v == "1" || v == "true" || v == "yes" || v == "on";
}

}  // namespace bw
