/*
 * Picks the store by the prefix of its text. The form is checked first, and only a text that
 * passes reaches the SQLite or Redis opener.
 */
#include "RankStore.h"

#include "CdnConfig.h"
#include "RedisRankStore.h"
#include "SqliteRankStore.h"

namespace bw::rank {
namespace {

const std::string kSqlite = "sqlite:";
const std::string kRedis = "redis://";

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Expects `spec` to start with the Redis prefix, which it cuts off by length alone.
bool redisAddress(const std::string& spec, std::string& host, int& port) {
    return bw::cdn::splitHostPort(spec.substr(kRedis.size()), host, port) && !host.empty() && port > 0;
}

}  // namespace

bool validStoreSpec(const std::string& spec, std::string& error) {
    std::string host;
    int port = 0;
    if (startsWith(spec, kSqlite) && spec.size() > kSqlite.size()) return true;
    if (startsWith(spec, kRedis) && redisAddress(spec, host, port)) return true;
    error = "--store needs sqlite:PATH or redis://HOST:PORT, not " + spec;
    return false;
}

std::unique_ptr<RankStore> openRankStore(const std::string& spec, int top, std::string& error) {
    if (!validStoreSpec(spec, error)) return nullptr;
    if (startsWith(spec, kSqlite)) return SqliteRankStore::open(spec.substr(kSqlite.size()), top, error);
    std::string host;
    int port = 0;
    // The result can be dropped: validStoreSpec has already accepted the same text with this same
    // call, so host and port are filled.
    redisAddress(spec, host, port);
    return RedisRankStore::open(host, port, top, error);
}

}  // namespace bw::rank
