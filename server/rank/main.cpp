// beatway-rank: the game's leaderboard server.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "RankConfig.h"
#include "RankHttpServer.h"
#include "RankLog.h"
#include "RankService.h"
#include "RankStore.h"

namespace {
// Set from the signal handler, which may do little more than store a flag of this type. The
// watcher thread polls it and makes the actual shutdown call.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    using namespace bw::rank;
    std::vector<std::string> args(argv + 1, argv + argc);
    RankConfig config;
    std::string error;
    if (!parseRankConfig(
            args, [](const char* n) { return static_cast<const char*>(std::getenv(n)); }, config, error)) {
        // Bad arguments end with status 2 and the usage text; a store or port that cannot be
        // opened ends with 1.
        std::cerr << "beatway-rank: " << error << "\n" << rankUsage();
        return 2;
    }
    if (config.help) {
        std::cout << rankUsage();
        return 0;
    }
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    // Without this, writing to a connection the client has already closed would end the whole
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    auto store = openRankStore(config.store, config.top, error);
    if (!store) {
        std::cerr << "beatway-rank: " << error << "\n";
        return 1;
    }
    // Declared before the server, whose handler refers to it, so it is destroyed after the server.
    RankService service(*store, config.top, config.accessKey, rankLog);
    RankHttpServer server(config.http,
                          [&](ServerInterface which, const std::string& body) { return service.answer(which, body); });
    if (!server.open(config.host, config.port, error)) {
        std::cerr << "beatway-rank: " << error << "\n";
        return 1;
    }
    if (config.accessKey.empty()) rankLog("no access key: every getallrank is refused");
    rankLog("store " + config.store);
    rankLog("listening on " + config.host + ":" + std::to_string(server.port()));
    std::atomic<bool> served{false};
    std::thread watcher([&] {
        while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // A stop asked for before the server runs would be lost: ask until it has ended.
        while (!served) {
            server.shutdown();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    server.serve();
    // Both flags are set because serve() can also return without a signal: g_stop ends the
    // watcher's first loop and served its second. If either stayed unset, join() would wait
    // forever.
    served = true;
    g_stop = 1;
    watcher.join();
    rankLog("stopped");
    // A log nobody reads must not keep the program from ending.
    flushRankLog(std::chrono::seconds(2));
    return 0;
}
