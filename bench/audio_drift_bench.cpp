// A three-minute run in the window build, in real time, with the music played
// by SDL's disk driver (and its dummy driver): how far the run clock is from
// what the device plays, and the process's peak memory. Needs a display
// (run under xvfb-run) and the lame encoder for the three-minute song.
// Counters: per-frame |passTime - heard| drift_median_ms, drift_p99_ms,
// drift_max_ms; drift_1s_ms, the worst one-second mean; peak_rss_mb.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "DriftRun.h"

namespace {
namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr double kSongSeconds = 180.0;

// A 16-bit stereo WAV of a beat: a thump every half second over a quiet chord.
bool writeBeat(const std::string& path) {
    const auto frames = static_cast<uint32_t>(kSongSeconds * kRate);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + frames * 4);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(kRate);
    u32(kRate * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(frames * 4);
    std::vector<int16_t> buf;
    buf.reserve(2 * kRate);
    for (uint32_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / kRate;
        double beat = std::fmod(t, 0.5);
        double thump = std::exp(-beat * 18) * std::sin(2 * std::numbers::pi * (60 + 90 * std::exp(-beat * 30)) * beat);
        double chord = 0.08 * (std::sin(2 * std::numbers::pi * 220 * t) + std::sin(2 * std::numbers::pi * 277.2 * t));
        auto s = static_cast<int16_t>(std::lround(std::clamp(0.6 * thump + chord, -1.0, 1.0) * 30000));
        buf.push_back(s);
        buf.push_back(s);
        if (buf.size() >= 2 * kRate) {
            out.write(reinterpret_cast<const char*>(buf.data()), static_cast<std::streamsize>(buf.size() * 2));
            buf.clear();
        }
    }
    out.write(reinterpret_cast<const char*>(buf.data()), static_cast<std::streamsize>(buf.size() * 2));
    return static_cast<bool>(out);
}

void runThreeMinutes(benchmark::State& state, const char* driver) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    char tmpl[] = "/tmp/beatway-drift-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::string dir = tmpl;
    // A downloadable song already in the download folder, three minutes long.
    fs::create_directories(dir + "/download");
    std::string wav = dir + "/beat.wav";
    std::string cmd = "lame --quiet -b 128 '" + wav + "' '" + dir + "/download/song_1016.mp3'";
    if (!writeBeat(wav) || std::system(cmd.c_str()) != 0) {
        fs::remove_all(dir);
        state.SkipWithError("the three-minute song could not be made (is lame installed?)");
        return;
    }
    fs::remove(wav);
    bw::drift::DriftOptions o;
    o.dataDir = dir;
    o.assetsDir = (fs::path(__FILE__).parent_path().parent_path() / "assets").string();
    o.songId = 1016;
    o.driver = driver;
    o.beatmapFile = dir + "/map.json";
    std::ofstream(o.beatmapFile) << bw::drift::blockMap(kSongSeconds - 1.5);
    o.wallLimitSeconds = kSongSeconds + 60;
    bw::Log::setStderr(false);
    bw::drift::DriftResult r;
    for (auto _ : state) r = bw::drift::runDrift(o);
    fs::remove_all(dir);
    if (!r.error.empty()) {
        state.SkipWithError(r.error.c_str());
        return;
    }
    state.counters["drift_median_ms"] = r.medianMs;
    state.counters["drift_p99_ms"] = r.p99Ms;
    state.counters["drift_max_ms"] = r.maxMs;
    state.counters["drift_mean_ms"] = r.meanMs;
    state.counters["drift_1s_ms"] = r.driftMs;
    state.counters["start_max_ms"] = r.startMaxMs;
    state.counters["run_s"] = r.runSeconds;
    state.counters["fps"] = r.fps;
    state.counters["device_hz"] = r.deviceHz;
    state.counters["peak_rss_mb"] = static_cast<double>(r.peakRssKb) / 1024.0;
    state.SetLabel(bw::drift::describe(r));
}

void BM_MusicDriftThreeMinutesDiskDriver(benchmark::State& state) { runThreeMinutes(state, "disk"); }
void BM_MusicDriftThreeMinutesDummyDriver(benchmark::State& state) { runThreeMinutes(state, "dummy"); }

BENCHMARK(BM_MusicDriftThreeMinutesDiskDriver)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_MusicDriftThreeMinutesDummyDriver)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
