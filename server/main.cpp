// beatway-cdn: the game's content server (song audio and signed beat maps over HTTPS).
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "CdnConfig.h"
#include "CdnLog.h"
#include "CdnServer.h"

namespace {
// The handler only sets this flag, because little else is allowed inside a signal handler;
// volatile sig_atomic_t keeps the write whole and makes each check read it afresh.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
}  // namespace

// Exits with 2 for bad settings, 1 when the server cannot open, and 0 after help or a normal stop.
int main(int argc, char** argv) {
    using namespace bw::cdn;
    std::vector<std::string> args(argv + 1, argv + argc);
    CdnConfig config;
    std::string error;
    if (!parseCdnConfig(
            args, [](const char* n) { return static_cast<const char*>(std::getenv(n)); }, config, error)) {
        std::cerr << "beatway-cdn: " << error << "\n" << cdnUsage();
        return 2;
    }
    if (config.help) {
        std::cout << cdnUsage();
        return 0;
    }
    for (auto& w : config.warnings) std::cerr << "beatway-cdn: warning: " << w << "\n";
    // Installed before open(), so a stop signal during start-up sets the flag instead of killing
    // the process, and the callback given to serve() then reports it.
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    CdnServer server(config.server);
    if (!server.open(error)) {
        std::cerr << "beatway-cdn: " << error << "\n";
        return 1;
    }
    if (config.server.signingKey.empty()) cdnLog("no signing key: every signed request is refused");
    cdnLog("listening on " + config.server.host + ":" + std::to_string(server.port()));
    server.serve([] { return g_stop != 0; });
    cdnLog("stopped");
    // A log nobody reads must not keep the program from ending.
    flushCdnLog(std::chrono::seconds(2));
    return 0;
}
