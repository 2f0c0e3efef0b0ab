// Download throughput over HTTPS on loopback: our web client fetching a 50 MB
// file from the real content server (beatway-cdn) into a file while the game
// steps 60 Hz frames (and frames back to back), against the curl
// command-line tool fetching the same file from the same server. The paired
// run times both in one repetition and answers ours / curl's, and the 99th
// percentile of a frame's work with and without a download running.
// Each repetition is one whole download; compare the medians.
//
// Ours is timed from the frame that asks until the frame whose callback gets
// the answer, which is what a song waits for: the file is complete and closed
// by then, and a caller such as DownScript puts it in place in that callback.
// So it holds the whole transfer (emptying the earlier file, connection,
// handshake, body, closing) plus the wait for the next frame, up to one frame
// (16.7 ms at 60 Hz). The request is made inside that first timed frame, as
// game code makes it. curl is timed from starting the program until it ends,
// so it holds a process start and its own loading of one CA file.
// Every repetition makes a new game and web client, as the first download of a
// run does; the certificates are read once per process, so only the first
// repetition pays for that.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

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

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

double p99Ms(std::vector<double> ms) {
    if (ms.empty()) return 0;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// A game with the web client, trusting the server's certificate.
struct ClientGame {
    bw::Game game{bw::GameOptions{}};
    bw::HttpClient* client = nullptr;
    explicit ClientGame(const Served& s) {
        bw::Log::setStderr(false);
        game.engine().settings().set("extra_ca_file", s.certFile);
        bw::installWeb(game.engine());
        client = bw::HttpClient::current();
        // The engine is headless but stepped in real time: its frames must not wait for
        // answers as an unattended headless run does, or they would not be a window's frames.
        client->setWaitsForAnswers(false);
    }

    // Steps frames until `done()` or 120 s; `frameSeconds` > 0: one frame per that much real
    // time, the rest slept as if the game drew; 0: back to back. `first` runs as part of the
    // first frame. Each frame's work in ms goes into `frameMs`; answers the frames stepped.
    template <class First, class Done>
    int64_t stepUntil(First first, Done done, double frameSeconds, std::vector<double>* frameMs) {
        int64_t frames = 0;
        auto next = Clock::now();
        auto limit = next + std::chrono::seconds(120);
        while ((frames == 0 || !done()) && Clock::now() < limit) {
            auto t0 = Clock::now();
            if (frames == 0) first();
            game.engine().step();
            if (frameMs) frameMs->push_back(secondsSince(t0) * 1000.0);
            ++frames;
            if (frameSeconds > 0) {
                next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds));
                std::this_thread::sleep_until(next);
            }
        }
        return frames;
    }

    // One whole download into the served output file; false when it did not complete.
    bool download(const Served& s, double frameSeconds, int64_t* frames, std::vector<double>* frameMs) {
        bool done = false, ok = false;
        bw::HttpRequest r;
        r.url = s.url;
        r.saveToFile = s.outFile;
        auto ask = [&] {
            client->start(r, [&](const bw::HttpResult& res) {
                done = true;
                ok = res.ok() && res.received == kFileBytes;
            });
        };
        *frames += stepUntil(
            ask, [&] { return done; }, frameSeconds, frameMs);
        return ok && s.complete();
    }
};

bool curlDownload(const Served& s) {
    std::string cmd = "curl -sS --fail --cacert '" + s.certFile + "' -o '" + s.outFile + "' '" + s.url + "'";
    return std::system(cmd.c_str()) == 0 && s.complete();
}

void downloadWithOurClient(benchmark::State& state, double frameSeconds) {
    Served& s = served();
    if (!s.ok) {
        state.SkipWithError("the content server could not be started");
        return;
    }
    ClientGame g(s);
    int64_t frames = 0;
    for (auto _ : state) {
        if (!g.download(s, frameSeconds, &frames, nullptr)) {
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
    for (auto _ : state) {
        if (!curlDownload(s)) {
            state.SkipWithError("curl failed (is the curl tool installed?)");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

// Ours at 60 frames a second and curl on the same file, one after the other in each
// repetition, and the frames' p99 with the download and over as many idle frames.
void BM_OursBesideCurlAt60Fps(benchmark::State& state) {
    Served& s = served();
    if (!s.ok) {
        state.SkipWithError("the content server could not be started");
        return;
    }
    ClientGame g(s);
    double ours = 0, curl = 0, busyP99 = 0, idleP99 = 0;
    for (auto _ : state) {
        std::vector<double> busyMs, idleMs;
        int64_t frames = 0;
        auto t0 = Clock::now();
        if (!g.download(s, 1.0 / 60, &frames, &busyMs)) {
            state.SkipWithError("the download did not complete");
            return;
        }
        double oursSeconds = secondsSince(t0);
        t0 = Clock::now();
        if (!curlDownload(s)) {
            state.SkipWithError("curl failed (is the curl tool installed?)");
            return;
        }
        double curlSeconds = secondsSince(t0);
        int64_t idleFrames = std::max<int64_t>(frames, 120);
        g.stepUntil([] {}, [&] { return static_cast<int64_t>(idleMs.size()) >= idleFrames; }, 1.0 / 60, &idleMs);
        ours = kFileBytes / oursSeconds / 1e6;
        curl = kFileBytes / curlSeconds / 1e6;
        busyP99 = p99Ms(busyMs);
        idleP99 = p99Ms(idleMs);
    }
    state.counters["ours_MBps"] = ours;
    state.counters["curl_MBps"] = curl;
    state.counters["ours_vs_curl"] = ours / curl;
    state.counters["p99_frame_ms_downloading"] = busyP99;
    state.counters["p99_frame_ms_idle"] = idleP99;
}

BENCHMARK(BM_OurClientAt60Fps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);
BENCHMARK(BM_OurClientBackToBackFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);
BENCHMARK(BM_CurlTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);
BENCHMARK(BM_OursBesideCurlAt60Fps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);

}  // namespace
