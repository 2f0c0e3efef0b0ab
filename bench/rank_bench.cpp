// The leaderboard under load: a board of --players players (1,000,000), then
// --clients keep-alive clients (64) posting submitdatagetrank for random players
// for --seconds (10) against the real server, over SQLite and over Redis; beside
// it redis-benchmark's ZADD rate on the same Redis. Prints requests a second and
// p50/p99 latency. Not a test: run it by hand.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "RankHttpServer.h"
#include "RankService.h"
#include "RankStore.h"
#include "rank_redis_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace bw::rank;

struct Settings {
    int players = 1000000, clients = 64, seconds = 10;
    std::string only;  // "sqlite" or "redis": just that one
};

// Shared by fill and load, so every posted score belongs to a player already on the board.
std::string uidOf(int i) { return "player-" + std::to_string(i); }

// Imports in batches of 100,000 so that the whole board is never held in memory. The second
// condition sends the remainder: 250,000 players go in as 100,000, 100,000 and 50,000. The fixed
// seed gives each store the same scores.
bool fill(RankStore& store, int players, std::string& error) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> score(0, 2000000);
    std::vector<RankRow> batch;
    for (int i = 0; i < players; ++i) {
        RankRow r;
        r.uid = uidOf(i);
        r.country = "US";
        r.score = score(rng);
        r.name = "Player " + std::to_string(i);
        batch.push_back(std::move(r));
        if (batch.size() == 100000 || i + 1 == players) {
            if (!store.importRows(batch, error)) return false;
            batch.clear();
        }
    }
    return true;
}

struct Result {
    double perSecond = 0, p50Ms = 0, p99Ms = 0;
    long failures = 0, refused = 0;
};

// Each client thread appends only to its own vector. The outer vector is sized before the threads
// start and merged after they are joined, so the samples need no lock; only the stop flag and the
// two counters are shared.
Result load(int port, const Settings& s) {
    std::atomic<bool> stop{false};
    std::vector<std::vector<double>> latencies(static_cast<size_t>(s.clients));
    std::atomic<long> failures{0}, refused{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < s.clients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            // Without it the body waits for the head's acknowledgement (Nagle against delayed ACK).
            client.set_tcp_nodelay(true);
            client.set_read_timeout(10, 0);
            std::mt19937 rng(static_cast<unsigned>(c) + 1);
            // Scores reach 2,100,000, above the 2,000,000 limit of the fill, so some posts beat
            // every score loaded at the start.
            std::uniform_int_distribution<int> who(0, s.players - 1), score(0, 2100000);
            auto& mine = latencies[static_cast<size_t>(c)];
            while (!stop) {
                std::string body = R"({"uid":")" + uidOf(who(rng)) + R"(","fbid":"","type":1,"score":)" +
                                   std::to_string(score(rng)) + R"(,"country":"US","name":"Bench"})";
                auto t0 = Clock::now();
                auto res = client.Post("/submitdatagetrank", body, "application/json");
                auto t1 = Clock::now();
                // The reply is judged by its leading text. The comma after the digit matters:
                // without it, code 1 would also match 10 or 12.
                if (!res || res->status != 200) ++failures;
                // Random players now and then submit a third time within a second: refused, as they should be.
                else if (res->body.rfind("{\"serverCode\":9,", 0) == 0)
                    ++refused;
                else if (res->body.rfind("{\"serverCode\":1,", 0) != 0)
                    ++failures;
                // Failed and refused requests are timed too, so they count in the rate and the
                // percentiles.
                mine.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            }
        });
    }
    auto started = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(s.seconds));
    stop = true;
    // Clients look at the flag only between requests, so each finishes the one in hand. That last
    // request is in the samples, and the time taken is read after the joins to cover it.
    for (auto& t : clients) t.join();
    double took = std::chrono::duration<double>(Clock::now() - started).count();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    Result r;
    if (all.empty()) return r;
    r.perSecond = static_cast<double>(all.size()) / took;
    r.p50Ms = all[all.size() / 2];
    // With 1,000 samples this reads index 990 and the median index 500. The index stays below the
    // size for any non-empty list.
    r.p99Ms = all[all.size() * 99 / 100];
    r.failures = failures;
    r.refused = refused;
    return r;
}

// Fills the board through one store, closes it, then opens the same spec again to serve from. The
// load time printed therefore covers opening, importing and closing.
bool run(const std::string& name, const std::string& spec, const Settings& s) {
    std::string error;
    auto filling = Clock::now();
    {
        auto store = openRankStore(spec, 100, error);
        if (!store || !fill(*store, s.players, error)) {
            std::fprintf(stderr, "rank_bench: %s: %s\n", name.c_str(), error.c_str());
            return false;
        }
    }
    double filled = std::chrono::duration<double>(Clock::now() - filling).count();
    auto store = openRankStore(spec, 100, error);
    if (!store) {
        std::fprintf(stderr, "rank_bench: %s: %s\n", name.c_str(), error.c_str());
        return false;
    }
    // The service refers to the store and the server's handler to the service, so they are
    // declared in this order and destroyed in reverse.
    RankService service(*store, 100, "", [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    RankHttpOptions options;
    RankHttpServer server(options, [&](ServerInterface w, const std::string& b) { return service.answer(w, b); });
    // Port 0 lets the system choose. The server is opened before its thread starts, so the port is
    // known when the clients are launched.
    if (!server.open("127.0.0.1", 0, error)) return false;
    std::thread serving([&] { server.serve(); });
    Result r = load(server.port(), s);
    // Must come before the join, which waits for serve() to return.
    server.shutdown();
    serving.join();
    std::printf(
        "%-7s %d players (loaded in %.1f s), %d clients, %d s: %.0f submitdatagetrank/s, p50 %.2f ms, "
        "p99 %.2f ms, %ld failed, %ld refused as too frequent\n",
        name.c_str(), s.players, filled, s.clients, s.seconds, r.perSecond, r.p50Ms, r.p99Ms, r.failures, r.refused);
    return true;
}

// Uses as many clients as the load did, for a fair comparison. If the tool can't be run, its error
// text is discarded and no rate is printed.
void redisBenchmark(int port, int clients) {
    std::string cmd = "redis-benchmark -h 127.0.0.1 -p " + std::to_string(port) + " -c " + std::to_string(clients) +
                      " -n 1000000 -t zadd -q 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        std::string l(line);
        // Progress updates overwrite one another with carriage returns on a single line, so only
        // the text after the last one is kept.
        size_t cr = l.rfind('\r');
        if (cr != std::string::npos) l = l.substr(cr + 1);
        if (l.find("requests per second") != std::string::npos) std::printf("redis-benchmark %s", l.c_str());
    }
    pclose(p);
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    // Arguments are read in pairs. A last flag without a value is ignored, and an unknown flag is
    // skipped along with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--players")
            s.players = std::stoi(v);
        else if (a == "--clients")
            s.clients = std::stoi(v);
        else if (a == "--seconds")
            s.seconds = std::stoi(v);
        else if (a == "--only")
            s.only = v;
    }
    bool ok = true;
    if (s.only.empty() || s.only == "sqlite") {
        std::string dir = (std::filesystem::temp_directory_path() / "rank-bench-XXXXXX").string();
        // mkdtemp replaces the X's in the string's own buffer, so dir holds the real name
        // afterwards.
        if (!mkdtemp(dir.data())) return 1;
        // run stands on the left so that it is called whatever ok holds, while an earlier failure
        // still sticks.
        ok = run("sqlite", "sqlite:" + dir + "/rank.db", s) && ok;
        std::filesystem::remove_all(dir);
    }
    if (s.only.empty() || s.only == "redis") {
        bw::test::RankRedisServer redis;
        std::string error;
        if (!redis.start(error)) {
            std::fprintf(stderr, "rank_bench: %s\n", error.c_str());
            return 1;
        }
        ok = run("redis", redis.storeSpec(), s) && ok;
        redisBenchmark(redis.port(), s.clients);
    }
    return ok ? 0 : 1;
}
