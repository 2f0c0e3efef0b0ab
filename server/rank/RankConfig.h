// The leaderboard server's settings: built-in defaults, then the config file
// (`name = value` lines: listen, store, top, rank_access_key, threads, max_queue,
// header_timeout_ms, idle_timeout_ms, io_timeout_ms), then BEATWAY_RANK_ACCESS_KEY,
// then the command line. The access key is never taken from the command line.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "RankHttpServer.h"

namespace bw::rank {

// The access key's length, as the game's settings hold it.
constexpr size_t kAccessKeyLength = 15;

struct RankConfig {
    std::string host;
    int port = 0;
    std::string store = "sqlite:rank.db";
    int top = 100;
    std::string accessKey;  // empty: getallrank is refused
    RankHttpOptions http;
    bool help = false;
};

const char* rankUsage();

// Reads the arguments after the program name; `env` answers an environment variable (null when unset).
// False with `error` set on a bad or missing value. The access key never appears in `error`.
bool parseRankConfig(const std::vector<std::string>& args, const std::function<const char*(const char*)>& env,
                     RankConfig& out, std::string& error);

}  // namespace bw::rank
