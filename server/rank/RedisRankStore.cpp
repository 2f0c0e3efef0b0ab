#include "RedisRankStore.h"

#include <openssl/sha.h>

#include <cstdio>
#include <cstdlib>

namespace bw::rank {
namespace {

const std::string kBoardKey = "beatway:rank:board:";
const std::string kPlayerKey = "beatway:rank:player:";
const std::string kRecentKey = "beatway:rank:recent:";

std::string boardKey(int type) { return kBoardKey + std::to_string(type); }
std::string versionKey(int type) { return boardKey(type) + ":version"; }

// A board's version starts from the server's clock when the key is new, so a board
// that was wiped never repeats a version a server still has cached.
const char* kVersionFunction = R"(
local function version(key)
  local v = redis.call('GET', key)
  if not v then
    local t = redis.call('TIME')
    v = t[1] .. string.format('%06d', tonumber(t[2]))
    redis.call('SET', key, v)
  end
  return v
end
)";

// KEYS: board, player, recent submissions, version.
// ARGV: uid, score, name, country, fbid, top, submissions per second.
// Answers {0, version} when refused for frequency, else {place, version}.
const char* kSubmitBody = R"(
local t = redis.call('TIME')
local now = tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
local limit = tonumber(ARGV[7])
local recent = redis.call('LRANGE', KEYS[3], 0, -1)
local within = 0
for i = 1, #recent do
  if now - tonumber(recent[i]) < 1000 then within = within + 1 end
end
if within >= limit then return {0, version(KEYS[4])} end
redis.call('LPUSH', KEYS[3], now)
redis.call('LTRIM', KEYS[3], 0, limit - 1)
redis.call('PEXPIRE', KEYS[3], 1000)
redis.call('ZADD', KEYS[1], 'GT', ARGV[2], ARGV[1])
redis.call('HSET', KEYS[2], 'fbid', ARGV[5], 'country', ARGV[4], 'name', ARGV[3])
local place = redis.call('ZREVRANK', KEYS[1], ARGV[1]) + 1
local v = version(KEYS[4])
if place <= tonumber(ARGV[6]) then v = tostring(redis.call('INCR', KEYS[4])) end
return {place, v}
)";

// KEYS: board, version. ARGV: count, player key prefix.
// Answers {version, then uid, score, fbid, country, name for each row}.
const char* kTopBody = R"(
local v = version(KEYS[2])
local ids = redis.call('ZREVRANGE', KEYS[1], 0, tonumber(ARGV[1]) - 1, 'WITHSCORES')
local out = {v}
for i = 1, #ids, 2 do
  local h = redis.call('HMGET', ARGV[2] .. ids[i], 'fbid', 'country', 'name')
  out[#out + 1] = ids[i]
  out[#out + 1] = ids[i + 1]
  out[#out + 1] = h[1] or ''
  out[#out + 1] = h[2] or ''
  out[#out + 1] = h[3] or ''
end
return out
)";

const char* kVersionBody = "return version(KEYS[1])";

std::string sha1Hex(const std::string& text) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string hex;
    char b[3];
    for (unsigned char d : digest) {
        std::snprintf(b, sizeof b, "%02x", d);
        hex += b;
    }
    return hex;
}

std::string text(const redisReply* r) {
    return r && (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS || r->type == REDIS_REPLY_ERROR)
               ? std::string(r->str, static_cast<size_t>(r->len))
               : std::string();
}

uint64_t versionOf(const redisReply* r) { return std::strtoull(text(r).c_str(), nullptr, 10); }

struct Argv {
    std::vector<const char*> ptrs;
    std::vector<size_t> lens;
    explicit Argv(const std::vector<std::string>& args) {
        for (auto& a : args) {
            ptrs.push_back(a.data());
            lens.push_back(a.size());
        }
    }
};

}  // namespace

RedisRankStore::RedisRankStore(std::string host, int port, int top) : host_(std::move(host)), port_(port), top_(top) {
    for (auto [script, body] : {std::pair{&submitScript_, kSubmitBody}, std::pair{&topScript_, kTopBody},
                                std::pair{&versionScript_, kVersionBody}}) {
        script->body = std::string(kVersionFunction) + body;
        script->sha = sha1Hex(script->body);
    }
}

RedisRankStore::~RedisRankStore() {
    for (redisContext* c : idle_) redisFree(c);
}

std::unique_ptr<RedisRankStore> RedisRankStore::open(const std::string& host, int port, int top, std::string& error) {
    std::unique_ptr<RedisRankStore> store(new RedisRankStore(host, port, top));
    redisContext* c = store->borrow(error);
    if (!c) return nullptr;
    Reply pong = store->command(c, {"PING"}, error);
    if (!pong) {
        redisFree(c);
        return nullptr;
    }
    store->giveBack(c);
    return store;
}

redisContext* RedisRankStore::borrow(std::string& error) {
    {
        std::lock_guard<std::mutex> lock(m_);
        if (!idle_.empty()) {
            redisContext* c = idle_.back();
            idle_.pop_back();
            return c;
        }
    }
    const timeval limit{2, 0};
    redisContext* c = redisConnectWithTimeout(host_.c_str(), port_, limit);
    if (!c || c->err) {
        error = "cannot reach Redis at " + host_ + ":" + std::to_string(port_) + ": " + (c ? c->errstr : "no memory");
        if (c) redisFree(c);
        return nullptr;
    }
    redisSetTimeout(c, limit);
    return c;
}

void RedisRankStore::giveBack(redisContext* c) {
    // A connection that failed may hold half a reply: it is not used again.
    if (c->err) {
        redisFree(c);
        return;
    }
    std::lock_guard<std::mutex> lock(m_);
    idle_.push_back(c);
}

RedisRankStore::Reply RedisRankStore::command(redisContext* c, const std::vector<std::string>& args,
                                              std::string& error) {
    Argv argv(args);
    Reply r(static_cast<redisReply*>(
        redisCommandArgv(c, static_cast<int>(args.size()), argv.ptrs.data(), argv.lens.data())));
    if (!r) {
        error = std::string("Redis failed: ") + (c->err ? c->errstr : "no reply");
        if (!c->err) c->err = REDIS_ERR_IO;
        return nullptr;
    }
    if (r->type == REDIS_REPLY_ERROR) {
        error = "Redis refused " + args[0] + ": " + text(r.get());
        return nullptr;
    }
    return r;
}

RedisRankStore::Reply RedisRankStore::run(redisContext* c, const Script& s,
                                          const std::vector<std::string>& keysThenArgs, int keys, std::string& error) {
    std::vector<std::string> args = {"EVALSHA", s.sha, std::to_string(keys)};
    args.insert(args.end(), keysThenArgs.begin(), keysThenArgs.end());
    Reply r = command(c, args, error);
    if (!r && !c->err && error.find("NOSCRIPT") != std::string::npos) {
        args[0] = "EVAL";
        args[1] = s.body;
        r = command(c, args, error);
    }
    return r;
}

bool RedisRankStore::submit(const RankRow& row, SubmitOutcome& out, std::string& error) {
    redisContext* c = borrow(error);
    if (!c) return false;
    Reply r = run(c, submitScript_,
                  {boardKey(row.type), kPlayerKey + row.uid, kRecentKey + row.uid, versionKey(row.type), row.uid,
                   std::to_string(row.score), row.name, row.country, row.fbid, std::to_string(top_),
                   std::to_string(kSubmissionsPerSecond)},
                  4, error);
    giveBack(c);
    if (!r) return false;
    if (r->type != REDIS_REPLY_ARRAY || r->elements != 2 || r->element[0]->type != REDIS_REPLY_INTEGER) {
        error = "Redis answered the submission in an unknown form";
        return false;
    }
    out = SubmitOutcome{};
    out.tooFrequent = r->element[0]->integer == 0;
    out.rank = r->element[0]->integer;
    out.version = versionOf(r->element[1]);
    return true;
}

bool RedisRankStore::version(int type, uint64_t& out, std::string& error) {
    redisContext* c = borrow(error);
    if (!c) return false;
    Reply r = run(c, versionScript_, {versionKey(type)}, 1, error);
    giveBack(c);
    if (!r) return false;
    out = versionOf(r.get());
    return true;
}

bool RedisRankStore::top(int type, int count, std::vector<RankRow>& rows, uint64_t& version, std::string& error) {
    redisContext* c = borrow(error);
    if (!c) return false;
    Reply r = run(c, topScript_, {boardKey(type), versionKey(type), std::to_string(count), kPlayerKey}, 2, error);
    giveBack(c);
    if (!r) return false;
    if (r->type != REDIS_REPLY_ARRAY || r->elements % 5 != 1) {
        error = "Redis answered the board in an unknown form";
        return false;
    }
    version = versionOf(r->element[0]);
    rows.clear();
    for (size_t i = 1; i + 4 < r->elements; i += 5) {
        RankRow row;
        row.uid = text(r->element[i]);
        row.type = type;
        row.score = std::strtoll(text(r->element[i + 1]).c_str(), nullptr, 10);
        row.fbid = text(r->element[i + 2]);
        row.country = text(r->element[i + 3]);
        row.name = text(r->element[i + 4]);
        rows.push_back(std::move(row));
    }
    return true;
}

bool RedisRankStore::importRows(const std::vector<RankRow>& rows, std::string& error) {
    redisContext* c = borrow(error);
    if (!c) return false;
    // Pipelined in batches: one round trip per thousand players instead of per player.
    constexpr size_t kBatch = 1000;
    bool ok = true;
    for (size_t start = 0; ok && start < rows.size(); start += kBatch) {
        size_t end = std::min(rows.size(), start + kBatch);
        std::vector<std::string> versions;
        for (size_t i = start; i < end; ++i) {
            const RankRow& r = rows[i];
            for (const std::vector<std::string>& args :
                 {std::vector<std::string>{"ZADD", boardKey(r.type), "GT", std::to_string(r.score), r.uid},
                  std::vector<std::string>{"HSET", kPlayerKey + r.uid, "fbid", r.fbid, "country", r.country, "name",
                                           r.name},
                  std::vector<std::string>{"INCR", versionKey(r.type)}}) {
                Argv argv(args);
                redisAppendCommandArgv(c, static_cast<int>(args.size()), argv.ptrs.data(), argv.lens.data());
            }
        }
        for (size_t i = start; i < end; ++i) {
            for (int k = 0; k < 3; ++k) {
                void* reply = nullptr;
                if (redisGetReply(c, &reply) != REDIS_OK) {
                    error = std::string("Redis failed during the import: ") + c->errstr;
                    ok = false;
                    break;
                }
                Reply r(static_cast<redisReply*>(reply));
                if (r->type == REDIS_REPLY_ERROR && ok) {
                    error = "Redis refused part of the import: " + text(r.get());
                    ok = false;
                }
            }
            if (c->err) break;
        }
    }
    giveBack(c);
    return ok;
}

}  // namespace bw::rank
