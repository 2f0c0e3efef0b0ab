/*
 * Builds one playable animator state from JSON or direct calls, and finds which of its events fall
 * in a time window. fromJson reads name, length and loop first, then feeds the readable tracks and
 * events through addTrack and addEvent, the same route other callers use. Both pass their times to
 * grow, which extends the length when none was given, and eventsIn relies on the time order that
 * addEvent keeps.
 */
#include "platform/anim/AnimatorState.h"

#include <algorithm>

#include "platform/assets/JsonValue.h"
#include "platform/core/Log.h"

namespace bw {

// A length of 0 or less counts as not given, so lengthGiven_ tests the raw argument, not the
// clamped one.
AnimatorState::AnimatorState(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(length, 0.0f)), loop_(loop), lengthGiven_(length > 0) {}

void AnimatorState::grow(float time) {
    if (!lengthGiven_) length_ = std::max(length_, time);
}

void AnimatorState::addTrack(KeyframeTrack track) {
    // Must come before the move below, which may leave the track without its keys.
    grow(track.lastTime());
    tracks_.push_back(std::move(track));
}

void AnimatorState::addEvent(AnimatorEvent event) {
    event.time = std::max(event.time, 0.0f);
    grow(event.time);
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimatorEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

// The window is open at its start, so asking for (0, 0.5] and then (0.5, 1] reports an event at
// 0.5 once. The pointers lead into events_, so a later addEvent can leave them dangling.
void AnimatorState::eventsIn(double from, double to, bool includeFrom, std::vector<const AnimatorEvent*>& out) const {
    for (const auto& e : events_) {
        double t = e.time;
        if (t > to) break;
        if (t > from || (includeFrom && t >= from)) out.push_back(&e);
    }
}

std::optional<AnimatorState> AnimatorState::fromJson(const nlohmann::json& j, const std::string& fallbackName,
                                                     const std::string& source) {
    if (!j.is_object()) {
        Log::error("AnimatorState.fromJson: " + source + ": a state is not an object");
        return std::nullopt;
    }
    std::string name = fallbackName;
    readField(j, "name", name);
    if (name.empty()) {
        Log::error("AnimatorState.fromJson: " + source + ": a state has no name");
        return std::nullopt;
    }
    float length = 0;
    bool loop = false;
    readField(j, "length", length);
    readField(j, "loop", loop);
    AnimatorState state(name, length, loop);
    auto where = source + " state '" + name + "'";
    if (auto tracks = j.find("tracks"); tracks != j.end() && tracks->is_array()) {
        for (auto& t : *tracks) {
            std::string error;
            if (auto track = KeyframeTrack::fromJson(t, &error))
                state.addTrack(std::move(*track));
            else
                Log::error("AnimatorState.fromJson: " + where + ": " + error + " (track skipped)");
        }
    }
    if (auto events = j.find("events"); events != j.end() && events->is_array()) {
        for (auto& e : *events) {
            AnimatorEvent ev;
            if (!readField(e, "time", ev.time) || !readField(e, "name", ev.name) || ev.name.empty()) {
                Log::error("AnimatorState.fromJson: " + where + ": an event lacks a time or a name (skipped)");
                continue;
            }
            readField(e, "arg", ev.arg);
            state.addEvent(std::move(ev));
        }
    }
    return state;
}

}  // namespace bw
