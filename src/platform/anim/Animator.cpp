/*
 * Plays keyframed states on a node by joining a playhead, which keeps the time, to a pose, which
 * writes the values. Clips fill a map of states by name, and play, crossFade and onEnable all
 * start one through begin. Each update then advances the playhead, gathers the events crossed,
 * writes the pose, delivers the events and last reports an ended state. Handlers may call back in
 * at several of these steps, so begin and stop bump a generation count that update compares to
 * learn that its state was superseded.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/anim/AnimatorFloats.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bw {

void Animator::describe(Fields<Animator>& f) {
    f.custom("clips", [](Animator& a, const Json& j, BindContext& ctx) {
        if (!j.is_array()) return false;
        for (auto& entry : j) {
            // A path is only noted here and loaded in awake, while an inline clip's states enter
            // the map at once. A bad entry is logged and the rest are still read.
            if (entry.is_string())
                a.clipPaths_.push_back(entry.get<std::string>());
            else if (entry.is_object())
                a.addClip(AnimatorClip::fromJson(entry, ctx.templatePath() + " (inline clip)"));
            else
                Log::error("Animator: template " + ctx.templatePath() + ": a clip is neither a path nor a clip");
        }
        return true;
    });
    f.add("default", &Animator::default_);
    // Read by hand so that the value passes through setSpeed and its limits.
    f.custom("speed", [](Animator& a, const Json& j, BindContext&) {
        float s = 1;
        if (!fromJson(j, s)) return false;
        a.setSpeed(s);
        return true;
    });
}

void Animator::awake() {
    // Has to come before onEnable, which looks the default state up in the map.
    for (auto& path : clipPaths_) addClip(path);
    clipPaths_.clear();
}

void Animator::onEnable() {
    // Set before begin or stop is called, as either would otherwise record a request made while
    // disabled and the next enabling would skip the default state.
    enabledNow_ = true;
    if (requestedWhileOff_) {
        requestedWhileOff_ = false;
        return;
    }
    if (!default_.empty())
        begin(default_, 0, 0, "Animator.onEnable");
    else
        stop();
}

bool Animator::addClip(const std::string& resPath) {
    auto clip = AnimatorClip::load(resPath);
    if (!clip) {
        Log::error("Animator.addClip: clip " + resPath + " is missing (node '" +
                   (gameObject() ? gameObject()->name() : std::string("?")) + "')");
        return false;
    }
    addClip(clip);
    return true;
}

void Animator::addClip(const std::shared_ptr<const AnimatorClip>& clip) {
    if (!clip) return;
    for (auto& s : clip->states()) addState(s);
}

void Animator::addState(std::shared_ptr<const AnimatorState> state) {
    // Replacing a state that is playing does not disturb it, because state_ holds its own
    // reference until the next start.
    if (state) states_[state->name()] = std::move(state);
}

std::vector<std::string> Animator::stateNames() const {
    std::vector<std::string> names;
    for (auto& [name, s] : states_) names.push_back(name);
    return names;
}

const std::string& Animator::currentState() const {
    // Gives the returned reference something lasting to point at when no state is current.
    static const std::string kNone;
    return state_ ? state_->name() : kNone;
}

// NaN and infinity become 0, which freezes playback, as negative values do.
void Animator::setSpeed(float speed) { speed_ = std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f; }

void Animator::play(const std::string& state, float normalizedStart) {
    begin(state, normalizedStart, 0, "Animator.play");
}

void Animator::crossFade(const std::string& state, float duration, float normalizedStart) {
    begin(state, normalizedStart, duration, "Animator.crossFade");
}

void Animator::stop() {
    if (!enabledNow_) requestedWhileOff_ = true;
    // Makes an update that is in progress drop its remaining events and end notice.
    ++generation_;
    state_.reset();
    pose_.reset();
    fadeDuration_ = fadeElapsed_ = 0;
}

void Animator::begin(const std::string& name, float normalizedStart, float fadeDuration, const char* op) {
    auto it = states_.find(name);
    GameObject* node = gameObject();
    // Leaves before anything is changed, so an unknown name does not interrupt the state now
    // playing.
    if (it == states_.end() || !node) {
        Log::error(std::string(op) + ": no state '" + name + "' on '" + (node ? node->name() : "?") + "'");
        return;
    }
    if (!enabledNow_) requestedWhileOff_ = true;
    ++generation_;
    state_ = it->second;
    pose_ = std::make_shared<AnimatorPose>(state_, *node,
                                           [this, name](const std::string& path) { logMissingPath(name, path); });
    float start = std::isfinite(normalizedStart) ? normalizedStart : 0.0f;
    // The start is scaled to seconds: 0.5 of a 2 second state starts at 1.0.
    playhead_.start(state_->length(), state_->loop(), static_cast<double>(start) * state_->length());
    fadeDuration_ = std::isfinite(fadeDuration) ? std::max(fadeDuration, 0.0f) : 0.0f;
    fadeElapsed_ = 0;
    // Must happen before the next apply overwrites the nodes. A fade begun during another starts
    // from the half-blended values.
    if (fadeDuration_ > 0) pose_->captureFadeStart();
}

void Animator::logMissingPath(const std::string& state, const std::string& path) {
    // Keyed by path alone, so a path missing in several states is logged once per animator.
    if (!loggedPaths_.insert(path).second) return;
    Log::warn("Animator: '" + gameObject()->name() + "' has no child '" + path + "' (state '" + state +
              "'); its tracks are skipped");
}

void Animator::update(float dt) {
    // Written as a negation so that a NaN dt is turned away too.
    if (!state_ || !(dt >= 0)) return;
    // Local copies: a handler called below may start another state or replace this one.
    auto state = state_;
    auto pose = pose_;
    unsigned generation = generation_;

    windows_.clear();
    pending_.clear();
    bool endedNow = playhead_.advance(static_cast<double>(dt) * speed_, windows_);
    // A looping 1 second state at 0.9 that advances by 0.3 yields two windows, 0.9 to 1.0 and 0 to
    // 0.2. The collected pointers lead into the state, which the local copy keeps alive.
    for (auto& w : windows_) state->eventsIn(w.from, w.to, w.includeFrom, pending_);

    float weight = 1;
    if (fadeDuration_ > 0) {
        // The fade counts dt without speed_, so it finishes even while playback is frozen. With a
        // 0.5 second fade, a first dt of 0.1 gives weight 0.2.
        fadeElapsed_ += dt;
        weight = std::min(1.0f, fadeElapsed_ / fadeDuration_);
        if (weight >= 1) fadeDuration_ = 0;
    }
    pose->apply(static_cast<float>(playhead_.time()), weight);
    if (generation != generation_) return;  // the pose switched a node whose handlers started something else

    if (!pending_.empty() && !deliverEvents(state, generation)) return;
    if (endedNow) notifyEnd(state->name());
}

bool Animator::deliverEvents(const std::shared_ptr<const AnimatorState>& state, unsigned generation) {
    // Handlers may add components or events may pile up: send from copies.
    std::vector<AnimatorEvent> events;
    events.reserve(pending_.size());
    for (auto* e : pending_) events.push_back(*e);
    // Held as Refs because a handler may destroy a component later in the list; the loop checks
    // each one just before its call.
    std::vector<Ref<Component>> receivers;
    for (auto& c : gameObject()->components()) receivers.emplace_back(c.get());
    for (auto& e : events) {
        for (auto& r : receivers) {
            Component* c = r.get();
            if (!c || c->destroyCalled()) continue;
            try {
                c->onAnimationEvent(e.name, e.arg);
            } catch (const std::exception& ex) {
                Log::error("Animator: event '" + e.name + "' of state '" + state->name() + "': " + ex.what());
            }
        }
        // Checked after all receivers have had the event, so the event that caused the switch
        // still reaches everyone and only later ones are dropped. Restarting the same state counts
        // as a switch as well.
        if (generation != generation_) return false;
    }
    return true;
}

int Animator::onStateEnd(StateEndFn fn, const Object* owner) {
    int id = nextListenerId_++;
    // The owner is held weakly and does not live longer for it. The separate flag tells a listener
    // without an owner from one whose owner is gone, since both have an empty pointer.
    endListeners_.push_back({id, std::move(fn),
                             owner ? std::weak_ptr<LifeToken>(owner->lifeToken()) : std::weak_ptr<LifeToken>(),
                             owner != nullptr});
    return id;
}

void Animator::removeStateEndListener(int id) {
    std::erase_if(endListeners_, [id](const EndListener& l) { return l.id == id; });
}

void Animator::notifyEnd(const std::string& name) {
    // Listeners of dead owners are cleared out here, when a state ends, not at the owner's death.
    std::erase_if(endListeners_, [](const EndListener& l) {
        if (!l.owned) return false;
        auto token = l.owner.lock();
        return !token || !token->alive;
    });
    // A copy, since a listener may add or remove listeners; such changes count from the next end.
    auto listeners = endListeners_;
    for (auto& l : listeners) {
        if (l.owned) {
            auto token = l.owner.lock();
            // Asked again because an earlier listener in this round may have ended the owner's
            // life.
            if (!token || !token->alive) continue;
        }
        try {
            l.fn(name);
        } catch (const std::exception& ex) {
            Log::error("Animator: end listener of state '" + name + "': " + ex.what());
        }
    }
}

void registerAnimatorComponents() {
    auto& r = ComponentRegistry::instance();
    // The strings are the "type" values that templates use, so renaming one breaks the templates
    // that name it.
    r.add<Animator>("Animator");
    r.add<AnimatorFloats>("AnimatorFloats");
}

}  // namespace bw
