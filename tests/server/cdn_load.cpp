// A bounded load on a content server already running on 127.0.0.1: CLIENTS
// threads share REQUESTS GETs of TARGET, each over a new TLS connection, and
// the requests per second and the 50th and 99th percentile latencies are
// printed. Not a test; for comparing one server build with another:
//
//   cdn_load PORT CA_FILE TARGET REQUESTS CLIENTS
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "TlsProbe.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: cdn_load PORT CA_FILE TARGET REQUESTS CLIENTS\n");
        return 2;
    }
    const int port = std::stoi(argv[1]);
    const std::string ca = argv[2], target = argv[3];
    const int requests = std::stoi(argv[4]), clients = std::max(1, std::stoi(argv[5]));
    using Clock = std::chrono::steady_clock;
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    std::atomic<int> next{0}, failed{0};
    auto began = Clock::now();
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(clients));
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            while (next.fetch_add(1) < requests) {
                auto t = Clock::now();
                if (bw::test::tlsGet(port, ca, target).status != 200) ++failed;
                latencies[static_cast<size_t>(c)].push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - t).count());
            }
        });
    }
    for (auto& t : threads) t.join();
    double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    auto at = [&](double q) {
        return all.empty() ? 0.0 : all[static_cast<size_t>(q * static_cast<double>(all.size() - 1))];
    };
    std::printf("requests %d failed %d rps %.1f p50_ms %.2f p99_ms %.2f\n", requests, failed.load(),
                static_cast<double>(requests) / seconds, at(0.50), at(0.99));
    return failed.load() == 0 ? 0 : 1;
}
