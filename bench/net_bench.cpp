// What the network side costs the frame: the web client's per-frame poll with
// transfers waiting on a server that never answers, and building a signed
// beat-map address.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/Game.h"
#include "net/HttpUtil.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/web/HttpClient.h"

namespace {

// A loopback port whose connections the kernel completes and nobody serves.
struct SilentPort {
    // The kernel picks the port: the zeroed address leaves sin_port at 0, and getsockname reads
    // back the number it chose. Nothing calls accept, so connections stay in the listen queue. Its
    // backlog of 64 leaves ample room for the eight transfers of the largest run.
    SilentPort() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 64) != 0) {
            std::perror("net_bench: a silent port on loopback");
            std::abort();
        }
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~SilentPort() { close(fd); }
    int fd = -1, port = 0;
};

void BM_WebClientFramePoll(benchmark::State& state) {
    bw::Log::setStderr(false);
    bw::GameOptions o;
    bw::Game game(o);
    game.engine().settings().set("net_stall_seconds", "3600");
    bw::installWeb(game.engine());
    bw::HttpClient* client = bw::HttpClient::current();
    // Declared after the game, so the port closes before the game and its client are torn down.
    SilentPort silent;
    for (int i = 0; i < state.range(0); ++i) {
        bw::HttpRequest r;
        // The https scheme makes each transfer wait in the TLS handshake, since no reply to its
        // hello comes back. The index gives each one an address of its own.
        r.url = "https://127.0.0.1:" + std::to_string(silent.port) + "/velkamore/car/song_" + std::to_string(i) +
                ".mp3";
        client->start(r, {});
    }
    for (int i = 0; i < 20; ++i) client->tick(1.0f / 60);  // connections made, hellos sent
    for (auto _ : state) client->tick(1.0f / 60);
    // Read after the timed loop, so a value equal to the argument shows that the transfers were
    // still waiting at its end.
    state.counters["waiting"] = static_cast<double>(client->activeCount());
}
// With 0 the client has nothing to wait on, which gives the base cost to subtract from the runs
// with 1 and 8 transfers.
BENCHMARK(BM_WebClientFramePoll)->Arg(0)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_SignedBeatMapAddress(benchmark::State& state) {
    bw::Log::setStderr(false);
    bw::GameOptions o;
    bw::Game game(o);
    auto& s = game.engine().settings();
    s.set("file_host", "files.example");
    s.set("cdn_signing_key", "benchkey");
    s.set("cdn_expiry_stamp", "209912312359");
    bw::HttpUtil* http = bw::GameObject::create("Http")->addComponent<bw::HttpUtil>();
    for (auto _ : state) benchmark::DoNotOptimize(http->getDownFileUrl("song_1009.json"));
}
BENCHMARK(BM_SignedBeatMapAddress)->Unit(benchmark::kMicrosecond);

}  // namespace
