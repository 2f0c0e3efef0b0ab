// Gives up on an unattended run that has stopped getting anywhere, so a test
// or a build job never waits on it for ever. Progress is a screen opening or
// the run clock moving; taps, toasts and cars tried on are not, since a loop
// of them goes nowhere. After kPatience seconds of game time without either
// it logs where it stood and quits; the game then exits with kStalled.
#pragma once
#include <memory>
#include <string>

namespace bw {

class Engine;
class GameLayer;

class StallWatch {
public:
    static constexpr double kPatience = 60;  // seconds of game time
    static constexpr int kStalled = 3;       // exit status

    StallWatch();
    ~StallWatch();
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;

    void tick(Engine& engine);
    bool gaveUp() const { return gaveUp_; }
    // The screen a log line says was opened, or "" ("screen: NAME" in headless
    // runs, the screen manager's own line in a window).
    static std::string screenOpenedBy(const std::string& line);

private:
    struct Seen;
    std::shared_ptr<Seen> seen_;  // shared with the log sink, which may outlive a removal by a line
    int sink_ = -1;
    double since_ = -1;
    const GameLayer* run_ = nullptr;
    float passTime_ = 0;
    bool gaveUp_ = false;
};

}  // namespace bw
