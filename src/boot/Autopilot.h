// A player made of input only: it presses, drags and releases (or presses
// keys) through the same input path a person uses. "full" steers onto the
// blocks, coins and stars ahead and away from hazards and takes the offers a
// keen player takes; "taps" never steers, taps only what starts a run and moves
// on, and declines every offer; "keys" plays as "full" does with key presses
// alone: held arrows steer, and Tab moves the focus to a button that Enter
// presses. Attract mode and map testing use it; tests drive whole runs with it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace bw {

class Engine;
class GameObject;
class GameLayer;
class CarScript;
class Button;

class Autopilot {
public:
    enum class Mode { Full, Taps, Keys };
    static bool parseMode(const std::string& text, Mode& out);

    // Pause before tapping a screen that just appeared, or tapping again.
    static constexpr double kHumanDelay = 0.5;

    explicit Autopilot(Mode mode) : mode_(mode) {}
    Mode mode() const { return mode_; }
    // Looks at the screens and the run, then queues this frame's pointer events.
    void tick(Engine& engine);
    // One song over and over: once the settlement has been read (or the home screen is
    // in front), `playAgain` starts the song again instead of the next one; false while
    // no run is due.
    void playAgainWith(std::function<bool()> playAgain) { playAgain_ = std::move(playAgain); }

    // Where the car should be laterally when the element at the front is reached;
    // `hazardX` are the lateral positions of hazards met before then.
    static float chooseLane(float attractorX, bool hasAttractor, const std::vector<float>& hazardX, float carX);

private:
    // Where the car should be now: onto what is ahead, clear of hazards.
    float laneWanted(GameLayer& run, CarScript& car, float carX) const;
    void steer(Engine& engine, GameLayer& run, CarScript& car);
    void steerByKeys(Engine& engine, GameLayer& run, CarScript& car);
    // Holds one steering key (0 for none), letting go of the other.
    void holdKey(Engine& engine, int key);
    // Keys mode: Tab until `button` has the focus, then Enter; true on the Enter.
    bool pressByKeys(Engine& engine, Button* button);
    bool tapNode(Engine& engine, GameObject* node);
    bool tapButton(Engine& engine, Button* button);
    // The pop-ups and screens between runs; true when one of them has the player's attention.
    bool playMenus(Engine& engine);
    // The home screen's song list: a song's play button.
    bool playHome(Engine& engine);
    // True once `screen` has been in front for `seconds`: a person looks before tapping.
    bool lookedAt(const void* screen, double seconds);
    void press(Engine& engine, Vec2 at);
    void release(Engine& engine);
    void moveTo(Engine& engine, Vec2 at);
    double now() const;

    Mode mode_;
    bool held_ = false;
    Vec2 pointer_{0, 0};
    int heldKey_ = 0;
    double lastPressAt_ = -10;
    double lastTapAt_ = -10;
    double readySince_ = -1;
    bool askedWheelVideo_ = false;
    int homePlays_ = 0;
    const void* focus_ = nullptr;
    double focusSince_ = 0;
    bool askedReliveVideo_ = false;
    std::function<bool()> playAgain_;
};

}  // namespace bw
