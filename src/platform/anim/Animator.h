// Plays named states (see AnimatorState.h) on its node and the node's
// children: keyframed local position, rotation, scale, active flag and
// material floats (AnimatorFloats.h), with events at times in a state.
//
// Template:
//   {"type": "Animator", "clips": ["Animations/Car/Spin", {...inline clip...}],
//    "default": "Idle", "speed": 1}
// "clips" holds clip resource paths and inline clips (AnimatorClip.h); a later
// state of the same name replaces an earlier one.
//
// Time runs in the animator's update: scaled frame time times `speed`. A state
// asked for with play() starts moving on the next update, whose first stretch
// includes the start instant. Events go, in time order, to onAnimationEvent of
// every component on the animator's node, once per pass of the state, however
// long the frame and across loop boundaries; the pose is written before the
// frame's events are delivered. When a handler plays another state, the old
// state's remaining events of that frame are dropped. A non-looping state stops
// on its last frame and tells its end listeners after that frame's events.
// Whenever the animator becomes enabled (creation, reactivation) it starts its
// default state from the beginning, or rests when it has none, unless a state
// was asked for (or a stop) while it was disabled: that request stands.
// Unknown states, missing clips and paths that name no node are logged; the
// rest plays on.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimatorClip.h"
#include "platform/anim/AnimatorPlayhead.h"
#include "platform/anim/AnimatorPose.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class Animator : public Component {
public:
    using StateEndFn = std::function<void(const std::string& state)>;
    static void describe(Fields<Animator>& f);

    // Starts `state` from normalizedStart (0..1 of its length), restarting it when it is already playing.
    void play(const std::string& state, float normalizedStart = 0);
    // Starts `state` and blends every property it animates from its current value over `duration` seconds.
    void crossFade(const std::string& state, float duration, float normalizedStart = 0);
    // Stops playback; the pose stays as it is and no state is current.
    void stop();

    // Playback rate: 1 normal, 0 freezes time and events; negative values count as 0.
    void setSpeed(float speed);
    float speed() const { return speed_; }

    // The state playing or ended on its last frame; empty when none.
    const std::string& currentState() const;
    // Position in the current pass of the current state, 0..1.
    float normalizedTime() const { return state_ ? static_cast<float>(playhead_.normalized()) : 0.0f; }
    // Seconds into the current pass.
    float stateTime() const { return state_ ? static_cast<float>(playhead_.time()) : 0.0f; }
    // Loop boundaries crossed since the current state started.
    long loopCount() const { return state_ ? playhead_.passes() : 0; }
    // True while a state is current and has not ended.
    bool isPlaying() const { return state_ && !playhead_.ended(); }
    // True once the current non-looping state reached its last frame.
    bool hasEnded() const { return state_ && playhead_.ended(); }

    // Adds the states of the clip at a resource path (cached); false (logged) when it is missing.
    bool addClip(const std::string& resPath);
    // Adds the states of a loaded clip.
    void addClip(const std::shared_ptr<const AnimatorClip>& clip);
    // Adds one state, replacing any of the same name.
    void addState(std::shared_ptr<const AnimatorState> state);
    bool hasState(const std::string& name) const { return states_.count(name) > 0; }
    std::vector<std::string> stateNames() const;

    const std::string& defaultState() const { return default_; }
    void setDefaultState(std::string name) { default_ = std::move(name); }

    // Calls fn with the state's name whenever a non-looping state ends; with an owner, only while the
    // owner lives. Answers an id for removeStateEndListener.
    int onStateEnd(StateEndFn fn, const Object* owner = nullptr);
    void removeStateEndListener(int id);

    void awake() override;
    void onEnable() override;
    void onDisable() override { enabledNow_ = false; }
    void update(float dt) override;

private:
    struct EndListener {
        int id;
        StateEndFn fn;
        std::weak_ptr<LifeToken> owner;
        bool owned;
    };
    void begin(const std::string& name, float normalizedStart, float fadeDuration, const char* op);
    // Sends the collected events; false when a handler switched state.
    bool deliverEvents(const std::shared_ptr<const AnimatorState>& state, unsigned generation);
    void notifyEnd(const std::string& name);
    void logMissingPath(const std::string& state, const std::string& path);

    std::map<std::string, std::shared_ptr<const AnimatorState>> states_;
    std::vector<std::string> clipPaths_;  // from the template, loaded in awake
    std::string default_;
    float speed_ = 1;

    std::shared_ptr<const AnimatorState> state_;
    std::shared_ptr<AnimatorPose> pose_;
    AnimatorPlayhead playhead_;
    unsigned generation_ = 0;  // bumped by every start and stop
    float fadeDuration_ = 0, fadeElapsed_ = 0;
    bool enabledNow_ = false;         // between onEnable and onDisable
    bool requestedWhileOff_ = false;  // play/stop asked for while disabled

    std::vector<AnimatorPlayhead::Window> windows_;
    std::vector<const AnimatorEvent*> pending_;
    std::vector<EndListener> endListeners_;
    int nextListenerId_ = 1;
    std::set<std::string> loggedPaths_;
};

// Registers "Animator" and "AnimatorFloats" with the component registry (idempotent).
void registerAnimatorComponents();

}  // namespace bw
