/*
 * Builds the leaderboard server's settings by laying flags over the environment key over the
 * config file in one name-to-text map, then checking that map and writing it into the caller's
 * RankConfig. A setting that appears nowhere keeps the default already in that struct. Checking
 * stops at the first bad value, with earlier fields already written, so the result is usable only
 * when parseRankConfig returns true.
 */
#include "RankConfig.h"

#include <map>
#include <utility>

#include "CdnConfig.h"
#include "RankStore.h"

namespace bw::rank {
namespace {

bool parseCount(const std::string& text, int& out) {
    // Six digits at most, so stoi cannot overflow: "064" gives 64 and "999999" is the largest
    // value. Empty text, signs and spaces fail here or in the loop, and zero fails at the end.
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::stoi(text);
    return out > 0;
}

}  // namespace

const char* rankUsage() {
    return "usage: beatway-rank --listen HOST:PORT [--store STORE] [--top N] [--config FILE]\n"
           "Serves the leaderboard: POST /submitdatagetrank, /submitdata, /getallrank (also under a prefix).\n"
           "STORE: sqlite:PATH (the default, sqlite:rank.db; one server per file) or redis://HOST:PORT\n"
           "(shared by several servers). N: rows in a list (100).\n"
           "The getallrank access key comes from BEATWAY_RANK_ACCESS_KEY or the config file (rank_access_key).\n";
}

bool parseRankConfig(const std::vector<std::string>& args, const std::function<const char*(const char*)>& env,
                     RankConfig& out, std::string& error) {
    static const std::map<std::string, std::string> names = {{"--config", "config"},
                                                             {"--listen", "listen"},
                                                             {"--store", "store"},
                                                             {"--top", "top"}};
    std::map<std::string, std::string> flags;
    // A key on the command line is readable by anyone who lists processes; no flag takes one.
    if (!bw::cdn::readFlags(args, names, flags, out.help, error)) return false;
    // Help returns before the required listen address is checked, so it works without other
    // arguments.
    if (out.help) return true;
    std::map<std::string, std::string> values;
    if (flags.count("config") && !bw::cdn::readConfigFile(flags["config"], values, error)) return false;
    // A variable that is set but empty still replaces the file's key, which leaves getallrank
    // refused.
    if (const char* k = env ? env("BEATWAY_RANK_ACCESS_KEY") : nullptr) values["rank_access_key"] = k;
    for (auto& [k, v] : flags) values[k] = v;

    if (values["listen"].empty()) {
        error = "missing listen (--listen)";
        return false;
    }
    if (!bw::cdn::splitHostPort(values["listen"], out.host, out.port)) {
        error = "--listen needs HOST:PORT, not " + values["listen"];
        return false;
    }
    if (!values["store"].empty()) out.store = values["store"];
    if (!validStoreSpec(out.store, error)) return false;
    // Tested by presence, unlike store: an empty store falls back to the default, but an empty top
    // is an error.
    if (values.count("top") && (!parseCount(values["top"], out.top) || out.top > 1000)) {
        error = "--top needs a number from 1 to 1000";
        return false;
    }
    out.accessKey = values["rank_access_key"];
    if (!out.accessKey.empty() && out.accessKey.size() != kAccessKeyLength) {
        error = "rank_access_key must be " + std::to_string(kAccessKeyLength) + " characters";
        return false;
    }
    RankHttpOptions& h = out.http;
    // Each name is paired with a pointer into out.http, so parseCount writes straight into the
    // field and an absent name leaves its default.
    const std::pair<const char*, int*> counts[] = {{"threads", &h.threads},
                                                   {"max_queue", &h.maxQueue},
                                                   {"header_timeout_ms", &h.headerTimeoutMs},
                                                   {"idle_timeout_ms", &h.idleTimeoutMs},
                                                   {"io_timeout_ms", &h.ioTimeoutMs}};
    for (auto& [name, field] : counts) {
        if (values.count(name) && !parseCount(values[name], *field)) {
            error = std::string(name) + " needs a positive number";
            return false;
        }
    }
    return true;
}

}  // namespace bw::rank
