/*
 * Answers the board calls by running Lua scripts in Redis over blocking hiredis connections. A
 * submission goes to the batcher, whose callback is submitBatch; from there submitBatch, version
 * and top share one path: borrow a connection, run a script, give the connection back, decode the
 * reply. That path depends on telling a refusal by Redis, after which the connection still works,
 * from a broken connection, which is freed instead of pooled. The pool of idle connections is
 * shared between threads and locked only while it is touched. importRows bypasses the scripts and
 * pipelines plain commands.
 */
#include "RedisRankStore.h"

#include <openssl/sha.h>

#include <cstdio>
#include <cstdlib>

namespace bw::rank {
namespace {

const std::string kBoardKey = "beatway:rank:board:";
// Also handed to the top script as an argument, which appends a uid to it to find that player's
// hash, so both sides must build the key the same way.
const std::string kPlayerKey = "beatway:rank:player:";

std::string boardKey(int type) { return kBoardKey + std::to_string(type); }
// Board 1 has its version under "beatway:rank:board:1:version", next to the sorted set
// "beatway:rank:board:1".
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

// A batch of submissions, in order. KEYS: board, player and version for each.
// ARGV: top, submissions per second, then uid, score, name, country and fbid for
// each. Answers {0, version} per submission refused for frequency, else {place,
// version}. The player's accepted submission times of the last second live in the
// player's hash ("recent", newest first), read with the hash instead of a key of
// their own. A version from INCR goes back as an integer: Lua's tostring keeps
// only 14 digits of it.
const char* kSubmitBody = R"(
local t = redis.call('TIME')
local now = tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
local top, limit = tonumber(ARGV[1]), tonumber(ARGV[2])
local function submit(board, player, versionKey, uid, score, name, country, fbid)
  local recent = now
  local within = 0
  for at in string.gmatch(redis.call('HGET', player, 'recent') or '', '%d+') do
    if now - tonumber(at) < 1000 then
      within = within + 1
      if within < limit then recent = recent .. ' ' .. at end
    end
  end
  if within >= limit then return 0, version(versionKey) end
  redis.call('ZADD', board, 'GT', score, uid)
  redis.call('HSET', player, 'fbid', fbid, 'country', country, 'name', name, 'recent', recent)
  local place = redis.call('ZREVRANK', board, uid) + 1
  if place <= top then return place, redis.call('INCR', versionKey) end
  return place, version(versionKey)
end
local out = {}
for n = 0, #KEYS / 3 - 1 do
  local k, a = n * 3, 2 + n * 5
  local place, v = submit(KEYS[k + 1], KEYS[k + 2], KEYS[k + 3], ARGV[a + 1], ARGV[a + 2], ARGV[a + 3],
                          ARGV[a + 4], ARGV[a + 5])
  out[#out + 1] = place
  out[#out + 1] = v
end
return out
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

// EVALSHA knows a script by the lowercase hex SHA-1 of its exact text, so this has to match what
// Redis computes itself.
std::string sha1Hex(const std::string& text) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string hex;
    // Two hex digits and the terminating zero that snprintf writes.
    char b[3];
    for (unsigned char d : digest) {
        std::snprintf(b, sizeof b, "%02x", d);
        hex += b;
    }
    return hex;
}

// Takes the reply's own length, so bytes after an embedded zero survive. Nil, integer and array
// replies, and a null pointer, give an empty string.
std::string text(const redisReply* r) {
    return r && (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS || r->type == REDIS_REPLY_ERROR)
               ? std::string(r->str, static_cast<size_t>(r->len))
               : std::string();
}

// The version comes as an integer after an INCR and as a string when the script read or created
// the key. A reply that is neither yields 0, since strtoull finds no digits.
uint64_t versionOf(const redisReply* r) {
    return r && r->type == REDIS_REPLY_INTEGER ? static_cast<uint64_t>(r->integer)
                                               : std::strtoull(text(r).c_str(), nullptr, 10);
}

// Borrows the strings of `args` without copying them, so the vector must outlive this object and
// stay unchanged. The lengths let names carry spaces or zero bytes without any quoting.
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
        // The version function is put in front of each body before hashing: the digest must cover
        // the same text that EVAL later sends.
        script->body = std::string(kVersionFunction) + body;
        script->sha = sha1Hex(script->body);
    }
}

RedisRankStore::~RedisRankStore() {
    // Only idle connections are freed here. One that is still borrowed is not in the list, so no
    // call may be running when the store is destroyed.
    for (redisContext* c : idle_) redisFree(c);
}

std::unique_ptr<RedisRankStore> RedisRankStore::open(const std::string& host, int port, int top, std::string& error) {
    std::unique_ptr<RedisRankStore> store(new RedisRankStore(host, port, top));
    redisContext* c = store->borrow(error);
    if (!c) return nullptr;
    // Connecting proves only that the port accepts; the PING shows that commands are answered. An
    // error reply fails the opening just like a lost connection.
    Reply pong = store->command(c, {"PING"}, error);
    if (!pong) {
        redisFree(c);
        return nullptr;
    }
    store->giveBack(c);
    return store;
}

// Hands over a connection that the caller alone uses until giveBack. The most recently returned
// one is taken first, and a new one is opened when none is idle, so the pool grows to the largest
// number in use at once.
redisContext* RedisRankStore::borrow(std::string& error) {
    {
        std::lock_guard<std::mutex> lock(m_);
        if (!idle_.empty()) {
            redisContext* c = idle_.back();
            idle_.pop_back();
            return c;
        }
    }
    // Connecting happens outside the lock, so a slow or dead server does not keep other threads
    // from the idle list for these two seconds.
    const timeval limit{2, 0};
    redisContext* c = redisConnectWithTimeout(host_.c_str(), port_, limit);
    // hiredis reports a failed connection through a context with `err` set, which still has to be
    // freed, and returns null when it could not allocate one.
    if (!c || c->err) {
        error = "cannot reach Redis at " + host_ + ":" + std::to_string(port_) + ": " + (c ? c->errstr : "no memory");
        if (c) redisFree(c);
        return nullptr;
    }
    // The same two seconds then limit reads and writes, so a silent Redis turns into a failed
    // command instead of a thread that hangs.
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

// Null has two meanings that `c->err` tells apart. With it set the connection is lost; with it
// zero Redis answered with an error, the reply was read completely and the connection can be used
// again.
RedisRankStore::Reply RedisRankStore::command(redisContext* c, const std::vector<std::string>& args,
                                              std::string& error) {
    Argv argv(args);
    Reply r(static_cast<redisReply*>(
        redisCommandArgv(c, static_cast<int>(args.size()), argv.ptrs.data(), argv.lens.data())));
    if (!r) {
        error = std::string("Redis failed: ") + (c->err ? c->errstr : "no reply");
        // Marks the connection as broken even when hiredis gave no reason, because giveBack looks
        // only at this field to decide whether to keep it.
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
    // NOSCRIPT means that nothing was executed, so sending the submissions again cannot count them
    // twice. A lost connection is not retried, since the script may have run. EVAL also makes
    // Redis remember the body, so later calls succeed by digest. After a successful retry `error`
    // still holds the first refusal: callers must judge by the reply.
    if (!r && !c->err && error.find("NOSCRIPT") != std::string::npos) {
        args[0] = "EVAL";
        args[1] = s.body;
        r = command(c, args, error);
    }
    return r;
}

bool RedisRankStore::submit(const RankRow& row, SubmitOutcome& out, std::string& error) {
    return batcher_.submit(row, out, error);
}

// Lays the batch out as the script indexes it: three keys per row, then two shared arguments and
// five per row. Two rows make 6 keys and 12 arguments. The order within each group must stay in
// step with the Lua code.
bool RedisRankStore::submitBatch(const std::vector<const RankRow*>& rows, std::vector<SubmitOutcome>& out,
                                 std::string& error) {
    std::vector<std::string> keys, args = {std::to_string(top_), std::to_string(kSubmissionsPerSecond)};
    for (const RankRow* r : rows) {
        keys.insert(keys.end(), {boardKey(r->type), kPlayerKey + r->uid, versionKey(r->type)});
        args.insert(args.end(), {r->uid, std::to_string(r->score), r->name, r->country, r->fbid});
    }
    // Counted before the arguments are appended to the same vector; Redis uses this number to
    // split KEYS from ARGV.
    int keyCount = static_cast<int>(keys.size());
    keys.insert(keys.end(), args.begin(), args.end());
    redisContext* c = borrow(error);
    if (!c) return false;
    Reply r = run(c, submitScript_, keys, keyCount, error);
    // The reply owns its memory, so the connection can go back to the pool before the reply is
    // decoded.
    giveBack(c);
    if (!r) return false;
    // A place and a version are expected for each row, so three rows must give six elements.
    if (r->type != REDIS_REPLY_ARRAY || r->elements != 2 * rows.size()) {
        error = "Redis answered the submissions in an unknown form";
        return false;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const redisReply* place = r->element[2 * i];
        if (place->type != REDIS_REPLY_INTEGER) {
            error = "Redis answered a submission in an unknown form";
            return false;
        }
        // Places start at 1, which leaves 0 free to mean refused. `rank` is then 0 as well, while
        // `version` still holds the board's current one.
        out[i].tooFrequent = place->integer == 0;
        out[i].rank = place->integer;
        out[i].version = versionOf(r->element[2 * i + 1]);
    }
    return true;
}

// May write as well as read: asking for a board without a version key creates that key.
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
    // Two keys, then the count and the player prefix as arguments. Redis runs a script without
    // interleaving other commands, so the version belongs to exactly these rows.
    Reply r = run(c, topScript_, {boardKey(type), versionKey(type), std::to_string(count), kPlayerKey}, 2, error);
    giveBack(c);
    if (!r) return false;
    // One version and five fields per row: an empty board has 1 element and three rows have 16,
    // both leaving 1 when divided by 5.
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

// Not one transaction: after a failure, commands that Redis already carried out stay. Scores go
// through ZADD GT, so importing the same rows again lowers nothing. The version rises for every
// row, whatever its place, and the players' recent submission times are left alone.
bool RedisRankStore::importRows(const std::vector<RankRow>& rows, std::string& error) {
    redisContext* c = borrow(error);
    if (!c) return false;
    // Pipelined in batches: one round trip per thousand players instead of per player.
    constexpr size_t kBatch = 1000;
    bool ok = true;
    for (size_t start = 0; ok && start < rows.size(); start += kBatch) {
        // The last batch may be short: 2500 players go as 1000, 1000 and 500.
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
                // hiredis copies the formatted command into its output buffer, so `args` may end
                // with this iteration. The commands are sent when the first reply is asked for.
                redisAppendCommandArgv(c, static_cast<int>(args.size()), argv.ptrs.data(), argv.lens.data());
            }
        }
        // Replies come back in sending order, three per player. All are read even after a refusal,
        // because leftovers would be taken as the answers to the next command on this pooled
        // connection.
        for (size_t i = start; i < end; ++i) {
            for (int k = 0; k < 3; ++k) {
                void* reply = nullptr;
                if (redisGetReply(c, &reply) != REDIS_OK) {
                    error = std::string("Redis failed during the import: ") + c->errstr;
                    ok = false;
                    break;
                }
                Reply r(static_cast<redisReply*>(reply));
                // Keeps the first refusal as the reported error; the rest of the batch is still
                // read, and no further batch is started.
                if (r->type == REDIS_REPLY_ERROR && ok) {
                    error = "Redis refused part of the import: " + text(r.get());
                    ok = false;
                }
            }
            // The break above leaves only the inner loop; a broken connection has no more replies
            // to wait for.
            if (c->err) break;
        }
    }
    giveBack(c);
    return ok;
}

}  // namespace bw::rank
