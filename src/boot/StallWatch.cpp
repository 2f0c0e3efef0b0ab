/*
 * Detects a stalled run from two signals: screen names picked out of log lines by a sink, and
 * changes in the level or its clock seen by tick. The sink only writes to a small mutex-guarded
 * record, which tick reads and clears each frame. When neither signal has come for kPatience
 * seconds, tick logs the last screen and requests the quit once.
 */
#include "boot/StallWatch.h"

#include <mutex>

#include "gameplay/GameLayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace bw {

namespace {
constexpr const char* kScreenPrefixes[] = {"screen: ", "----LayerManager.showLayer------"};
}  // namespace

struct StallWatch::Seen {
    std::mutex mu;
    bool opened = false;
    std::string screen = "the start-up screen";
};

std::string StallWatch::screenOpenedBy(const std::string& line) {
    for (const char* prefix : kScreenPrefixes) {
        std::string p(prefix);
        // The line must be longer than the prefix, so a bare prefix yields no screen; "screen:
        // Shop" yields "Shop".
        if (line.size() > p.size() && line.compare(0, p.size(), p) == 0) return line.substr(p.size());
    }
    return "";
}

StallWatch::StallWatch() : seen_(std::make_shared<Seen>()) {
    std::shared_ptr<Seen> seen = seen_;
    // Lines come from any thread (downloads log from theirs).
    sink_ = Log::addSink([seen](LogLevel, const std::string& line) {
        std::string screen = screenOpenedBy(line);
        if (screen.empty()) return;
        std::lock_guard<std::mutex> lock(seen->mu);
        seen->opened = true;
        seen->screen = screen;
    });
}

StallWatch::~StallWatch() { Log::removeSink(sink_); }

void StallWatch::tick(Engine& engine) {
    if (gaveUp_) return;
    double now = Time::realtimeSinceStartup();
    bool moved = false;
    std::string screen;
    {
        std::lock_guard<std::mutex> lock(seen_->mu);
        moved = seen_->opened;
        // Clearing the flag under the same lock counts each opening once; the name stays for the
        // final message.
        seen_->opened = false;
        screen = seen_->screen;
    }
    const GameLayer* run = GameLayer::s_instance();
    // A level appearing, ending or being replaced counts as progress too, not just a moving clock.
    if (run != run_ || (run && run->passTime != passTime_)) {
        moved = true;
        run_ = run;
        passTime_ = run ? run->passTime : 0;
    }
    // since_ starts at -1, so the first tick only starts the wait. With the last progress at 100
    // s, the watch gives up on the first tick at 160 s or later.
    if (since_ < 0 || moved) {
        since_ = now;
        return;
    }
    if (now - since_ < kPatience) return;
    gaveUp_ = true;
    std::string clock = run ? strf(", the run clock standing at ", run->passTime, " s") : std::string();
    Log::error(strf("StallWatch: no progress for ", kPatience, " s of game time (no screen opened since ", screen,
                    clock, "); giving up"));
    engine.requestQuit();
}

}  // namespace bw
