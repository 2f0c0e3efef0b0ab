/*
 * Keeps settings as strings in one map, seeded with the defaults and overwritten by whichever
 * source is applied last, so the environment wins over the file only when applyEnvironment() runs
 * after loadFile(). The typed getters parse the string on each call and fall back when it is empty
 * or malformed. A name that was never set reads as an empty string.
 */
#include "platform/core/Settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

namespace bw {

// The list is built on first use and shared by all instances. It also decides which names
// applyEnvironment() looks up, so a setting left out of it cannot be overridden from the
// environment.
const std::vector<std::pair<std::string, std::string>>& Settings::defaults() {
    // Secrets default to empty: the shipped config file or the environment supplies them.
    static const std::vector<std::pair<std::string, std::string>> d = {
        {"audio_host", "127.0.0.1:8443"},
        {"file_host", "127.0.0.1:8443"},
        {"cdn_signing_key", ""},
        {"cdn_expiry_stamp", ""},
        {"extra_ca_file", ""},
        {"rank_url_live", "http://127.0.0.1:8480/rank"},
        {"rank_url_test", "http://127.0.0.1:8481/rank"},
        {"rank_access_key", ""},
        {"ad_sdk_key", ""},
        {"ad_unit_rewarded", ""},
        {"ad_unit_interstitial", ""},
        {"ad_unit_banner", ""},
        {"ad_fill_rate", "1.0"},
        {"ad_fail_rate", "0.0"},
        {"ad_load_seconds", "1.0"},
        {"ad_display_fail_rate", "0.0"},
        {"ad_revenue", "0.01"},
        {"ad_video_seconds", "5"},
        {"attribution_tokens", ""},
        {"attribution_app_token", ""},
        {"attribution_environment", "sandbox"},
        {"attribution_ad_source", "ad_mediation"},
        {"privacy_url", "https://beatway.example/privacy"},
        {"terms_url", "https://beatway.example/terms"},
        {"app_id", "com.beatway.game"},
        {"is_debug", "0"},
        {"font_dir", ""},
        {"net_stall_seconds", "30"},
    };
    return d;
}

Settings::Settings() {
    for (auto& [k, v] : defaults()) values_[k] = v;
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
        // The cut is made at the first '#' anywhere in the line, so a value in the file cannot
        // contain that character.
        auto hash = line.find('#');
        if (hash != std::string::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;
        // Only the first '=' separates: "a = b=c" stores "b=c" under "a". An empty right side is
        // accepted and overwrites the default with an empty string.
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
    for (auto& [k, v] : defaults()) {
        std::string env = "BEATWAY_" + k;
        std::transform(env.begin(), env.end(), env.begin(), [](unsigned char c) { return std::toupper(c); });
        // A variable that is set but empty still overrides; only an unset one leaves the current
        // value alone.
        if (const char* val = std::getenv(env.c_str())) values_[k] = val;
    }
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
    long l = std::strtol(v.c_str(), &end, 10);
    return end && *end == '\0' ? static_cast<int>(l) : fallback;
}

// The match is exact and case-sensitive, so "TRUE" reads as false, as does an unset name.
bool Settings::getBool(const std::string& name) const {
    std::string v = get(name);
    return v == "1" || v == "true" || v == "yes" || v == "on";
}

}  // namespace bw
