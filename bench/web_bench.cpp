// Download throughput over HTTPS on loopback: our web client fetching a 50 MB
// file from the real content server (beatway-cdn) into a file, polled once
// per 60 Hz frame as the game does (and as fast as it can be polled), against
// the curl command-line tool fetching the same file from the same server.
// Each repetition is one whole download; compare the medians.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "CdnProcess.h"
#include "TestCert.h"
#include "frame/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/web/HttpClient.h"

namespace {
namespace fs = std::filesystem;

constexpr int64_t kFileBytes = 50LL * 1024 * 1024;
constexpr const char* kSigningKey = "benchkey";

// One server for the whole program: a folder, a certificate, the file and beatway-cdn on 127.0.0.1.
struct Served {
    std::string dir, url, certFile, outFile;
    bw::test::CdnProcess cdn;
    bool ok = false;

    Served() {
        char tmpl[] = "/tmp/beatway-webbench-XXXXXX";
        if (!mkdtemp(tmpl)) return;
        dir = tmpl;
        fs::create_directories(dir + "/cdn/velkamore/car");
        bw::test::TestCert cert = bw::test::makeTestCert(dir);
        if (cert.certFile.empty()) return;
        certFile = cert.certFile;
        // Incompressible bytes, as an MP3 is.
        std::ofstream out(dir + "/cdn/velkamore/car/big.mp3", std::ios::binary);
        std::mt19937_64 rng(42);
        std::string block(1 << 20, '\0');
        for (int64_t left = kFileBytes; left > 0; left -= static_cast<int64_t>(block.size())) {
            for (size_t i = 0; i < block.size(); i += 8) {
                uint64_t v = rng();
                std::memcpy(&block[i], &v, 8);
            }
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        out.close();
        if (!cdn.start(bw::test::cdnOptions(dir + "/cdn", cert, kSigningKey))) return;
        url = "https://" + cdn.hostPort() + "/velkamore/car/big.mp3";
        outFile = dir + "/out.mp3";
        ok = true;
    }
    ~Served() {
        cdn.stop();
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    bool complete() const {
        std::error_code ec;
        return static_cast<int64_t>(fs::file_size(outFile, ec)) == kFileBytes && !ec;
    }
};

Served& served() {
    static Served s;
    return s;
}

// `frameSeconds` > 0: one engine frame per that much real time, the rest of the frame slept
// as if the game drew; 0: frames back to back.
void downloadWithOurClient(benchmark::State& state, double frameSeconds) {
    Served& s = served();
    if (!s.ok) {
        state.SkipWithError("the content server could not be started");
        return;
    }
    bw::Log::setStderr(false);
    bw::GameOptions o;
    bw::Game game(o);
    game.engine().settings().set("extra_ca_file", s.certFile);
    bw::installWeb(game.engine());
    bw::HttpClient* client = bw::HttpClient::current();
    int64_t frames = 0;
    for (auto _ : state) {
        bool done = false;
        bool ok = false;
        bw::HttpRequest r;
        r.url = s.url;
        r.saveToFile = s.outFile;
        client->start(r, [&](const bw::HttpResult& res) {
            done = true;
            ok = res.ok() && res.received == kFileBytes;
        });
        auto next = std::chrono::steady_clock::now();
        auto limit = next + std::chrono::seconds(120);
        while (!done && std::chrono::steady_clock::now() < limit) {
            game.engine().step();
            ++frames;
            if (frameSeconds > 0) {
                next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(frameSeconds));
                std::this_thread::sleep_until(next);
            }
        }
        if (!ok || !s.complete()) {
            state.SkipWithError("the download did not complete");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

void BM_OurClientAt60Fps(benchmark::State& state) { downloadWithOurClient(state, 1.0 / 60); }
void BM_OurClientBackToBackFrames(benchmark::State& state) { downloadWithOurClient(state, 0); }

void BM_CurlTool(benchmark::State& state) {
    Served& s = served();
    if (!s.ok) {
        state.SkipWithError("the content server could not be started");
        return;
    }
    std::string cmd = "curl -sS --fail --cacert '" + s.certFile + "' -o '" + s.outFile + "' '" + s.url + "'";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0 || !s.complete()) {
            state.SkipWithError("curl failed (is the curl tool installed?)");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

BENCHMARK(BM_OurClientAt60Fps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);
BENCHMARK(BM_OurClientBackToBackFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);
BENCHMARK(BM_CurlTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);

}  // namespace
