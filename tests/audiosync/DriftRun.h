// Plays one run in the window build with a real SDL audio output (the disk or
// dummy driver) in real time and measures how far the run clock
// (GameLayer.passTime) is from the music the device is playing. The device's
// own callbacks are the reference: each one records when its block began to
// play and where the music voice stood then; the position heard at any moment
// lies on the line between two callbacks. Also reports the process's peak
// resident memory.
#pragma once
#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/AudioScript.h"
#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "gameplay/GameLayer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/render/SdlBackend.h"
#include "platform/store/KeyValueStore.h"

namespace bw::drift {

struct DriftOptions {
    std::string dataDir;    // a fresh data folder
    std::string assetsDir;  // the shipped assets
    int songId = 1004;
    std::string beatmapFile;  // the map to play with the song's audio; its last element ends the run
    std::string driver = "disk";
    double wallLimitSeconds = 300;  // the run is abandoned after this much real time
    int width = 360, height = 780;
};

struct DriftResult {
    std::string error;                          // empty when the run was measured
    std::string driver;                         // the SDL driver that played
    int frames = 0;                             // frames compared
    double runSeconds = 0;                      // run clock at the last compared frame
    double maxMs = 0, p99Ms = 0, medianMs = 0;  // |passTime - heard| after the first second
    double meanMs = 0;                          // signed mean: > 0 when the clock runs ahead of the music
    double driftMs = 0;                         // largest |mean of passTime - heard| over one second of the run
    double startMaxMs = 0;                      // |error| in the first second (music starting)
    double deviceHz = 0;                        // frames per second the device consumed
    double fps = 0;                             // mean frame rate during the run
    long peakRssKb = 0;                         // VmHWM at the end
};

// Peak resident set of this process in kB (VmHWM), 0 when unknown.
inline long peakRssKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

inline double steadyNow() {
    using namespace std::chrono;
    return duration_cast<duration<double>>(steady_clock::now().time_since_epoch()).count();
}

// Standard blocks every `spacing` seconds from 2 s to `lastSeconds`, alternating lanes:
// a map without hazards, so a run lasts the whole song.
inline std::string blockMap(double lastSeconds, double spacing = 1.0) {
    std::ostringstream out;
    out << "[";
    int i = 0;
    for (double t = 2.0; t <= lastSeconds + 1e-6; t += spacing, ++i)
        out << (i ? "," : "") << "{\"Index\":" << i << ",\"Time\":" << std::lround(t * 1000)
            << ",\"Type\":1,\"Pos_x\":" << (i % 2 ? 2.5 : -2.5) << ",\"Pos_y\":0}";
    out << "]";
    return out.str();
}

// What the device played: one mark per callback, taken by a thread that watches the mixer.
class DeviceWatch {
public:
    struct Mark {
        double clock, seconds;
    };
    void start(std::shared_ptr<Mixer> mixer, int voice) {
        mixer_ = std::move(mixer);
        voice_ = voice;
        thread_ = std::thread([this] {
            int64_t seen = -1;
            while (!stop_) {
                Mixer::MixMark m = mixer_->lastMix(voice_);
                if (m.framesMixed != seen) {
                    seen = m.framesMixed;
                    std::lock_guard<std::mutex> lock(mu_);
                    if (m.playing) marks_.push_back({m.clockSeconds, m.voiceSeconds});
                    firstMix_ = firstMix_ < 0 ? m.clockSeconds : firstMix_;
                    lastMix_ = m.clockSeconds;
                    mixed_ = m.framesMixed;
                    if (firstFrames_ < 0) firstFrames_ = m.framesMixed;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });
    }
    ~DeviceWatch() { stop(); }
    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    std::vector<Mark> marks() const {
        std::lock_guard<std::mutex> lock(mu_);
        return marks_;
    }
    double consumedHz() const {
        std::lock_guard<std::mutex> lock(mu_);
        return lastMix_ > firstMix_ ? static_cast<double>(mixed_ - firstFrames_) / (lastMix_ - firstMix_) : 0;
    }

private:
    std::shared_ptr<Mixer> mixer_;
    int voice_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mu_;
    std::vector<Mark> marks_;
    double firstMix_ = -1, lastMix_ = -1;
    int64_t firstFrames_ = -1, mixed_ = 0;
};

// The music position heard at `t`, on the line between the callbacks around it; false
// outside the marks or across a seek (a revive's rewind).
inline bool heardAt(const std::vector<DeviceWatch::Mark>& marks, double t, double& seconds) {
    auto it = std::upper_bound(marks.begin(), marks.end(), t,
                               [](double v, const DeviceWatch::Mark& m) { return v < m.clock; });
    if (it == marks.begin() || it == marks.end()) return false;
    const auto& b = *it;
    const auto& a = *(it - 1);
    double span = b.clock - a.clock;
    double moved = b.seconds - a.seconds;
    if (span <= 0 || moved < 0 || moved > span * 1.5 + 0.005) return false;
    seconds = a.seconds + (t - a.clock) / span * moved;
    return true;
}

inline DriftResult runDrift(const DriftOptions& o) {
    DriftResult r;
    setenv("SDL_AUDIODRIVER", o.driver.c_str(), 1);
    if (o.driver == "disk" && !std::getenv("SDL_DISKAUDIOFILE")) setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    {
        // A player past the first runs and the first-car choice: nothing stands
        // between the play button and the song asked for.
        KeyValueStore store(o.dataDir + "/store.db");
        store.setInt("playCount", 5);
        store.setInt("isChoiceFirstCar", 1);
    }
    GameOptions go;
    go.engine.headless = false;
    go.engine.dataDir = o.dataDir;
    go.engine.assetsDir = o.assetsDir;
    go.engine.width = o.width;
    go.engine.height = o.height;
    go.songId = o.songId;
    go.beatmapFile = o.beatmapFile;
    go.autoplay = "full";
    std::string err;
    std::unique_ptr<Backend> backend = makeWindowBackend(go.engine, &err);
    if (!backend) {
        r.error = "no window: " + err;
        return r;
    }
    Game game(go, std::move(backend));
    if (!bootGame(game)) {
        r.error = "the game did not boot";
        return r;
    }
    double frameStart = 0;
    game.engine().addFrameHook([&] { frameStart = steadyNow(); });

    struct Sample {
        double clock, passTime;
    };
    std::vector<Sample> samples;
    DeviceWatch watch;
    bool watching = false, wasGaming = false;
    double gamingSince = -1;
    const double wallEnd = steadyNow() + o.wallLimitSeconds;
    while (steadyNow() < wallEnd && game.step()) {
        AudioDevice* device = AudioDevice::current();
        AudioScript* audio = AudioScript::s_audioScript();
        if (!watching && device && audio && audio->musicPlayer()) {
            if (device->isVirtual()) {
                r.error = "the SDL audio driver '" + o.driver + "' did not open";
                return r;
            }
            const char* name = SDL_GetCurrentAudioDriver();
            r.driver = name ? name : "";
            watch.start(device->mixer(), audio->musicPlayer()->voiceId());
            watching = true;
        }
        GameLayer* run = GameLayer::s_instance();
        bool gaming = run && run->gameState == Consts::GameState::Gaming && !run->isArriveEndFlag;
        if (gaming) {
            if (run->songID != o.songId) {
                r.error = "the run plays the song " + std::to_string(run->songID) + ", not " + std::to_string(o.songId);
                return r;
            }
            if (!wasGaming) gamingSince = frameStart;
            samples.push_back({frameStart, run->passTime});
        }
        if (wasGaming && !gaming) break;  // the finish flag, or the run is over
        wasGaming = gaming;
    }
    watch.stop();
    if (samples.empty()) {
        r.error = "the run never started";
        return r;
    }
    std::vector<DeviceWatch::Mark> marks = watch.marks();
    std::vector<double> settled;
    double sum = 0;
    double windowSum = 0;
    int windowCount = 0;
    double windowEnd = -1;
    auto closeWindow = [&] {
        if (windowCount > 0) r.driftMs = std::max(r.driftMs, std::fabs(windowSum / windowCount));
        windowSum = 0;
        windowCount = 0;
    };
    for (const Sample& s : samples) {
        double heard = 0;
        if (!heardAt(marks, s.clock, heard)) continue;
        double e = (s.passTime - heard) * 1000.0;
        if (s.clock - gamingSince < 1.0) {
            r.startMaxMs = std::max(r.startMaxMs, std::fabs(e));
            continue;
        }
        settled.push_back(std::fabs(e));
        sum += e;
        if (s.passTime >= windowEnd) {
            closeWindow();
            windowEnd = s.passTime + 1.0;
        }
        windowSum += e;
        ++windowCount;
        r.runSeconds = s.passTime;
    }
    closeWindow();
    r.frames = static_cast<int>(settled.size());
    if (settled.empty()) {
        r.error = "no frame could be compared with the device";
        return r;
    }
    r.meanMs = sum / static_cast<double>(settled.size());
    std::sort(settled.begin(), settled.end());
    r.maxMs = settled.back();
    r.medianMs = settled[settled.size() / 2];
    r.p99Ms = settled[std::min(settled.size() - 1, settled.size() * 99 / 100)];
    r.deviceHz = watch.consumedHz();
    double span = samples.back().clock - samples.front().clock;
    r.fps = span > 0 ? static_cast<double>(samples.size() - 1) / span : 0;
    r.peakRssKb = peakRssKb();
    return r;
}

inline std::string describe(const DriftResult& r) {
    std::ostringstream out;
    out.precision(3);
    out << std::fixed << "driver " << r.driver << ", " << r.frames << " frames over " << r.runSeconds << " s at "
        << r.fps << " fps, device " << r.deviceHz << " Hz: |passTime - heard| median " << r.medianMs << " ms, p99 "
        << r.p99Ms << " ms, max " << r.maxMs << " ms, signed mean " << r.meanMs << " ms, worst one-second mean "
        << r.driftMs << " ms; first second max " << r.startMaxMs << " ms; peak RSS " << r.peakRssKb / 1024.0 << " MB";
    return out.str();
}

}  // namespace bw::drift
