// One named state an animator can play: a length, a loop flag, keyframe
// tracks on the animator's node and its children, and events at times in the
// state. A state without a given length lasts until its last key or event.
//
// JSON form (one state):
//   {"name": "Car_hit", "length": 0.5, "loop": false,
//    "tracks": [{"path": "body", "prop": "position", "interp": "linear",
//                "keys": [[0, 0, 0, 0], [0.25, 0, 0.4, 0], [0.5, 0, 0, 0]]},
//               {"path": "body/spark", "prop": "active", "keys": [[0, 1], [0.3, 0]]},
//               {"path": "", "prop": "float:_Speed", "interp": "smooth", "keys": [[0, 0], [0.5, 3]]}],
//    "events": [{"time": 0.5, "name": "luodi", "arg": 1}]}
// "prop" is position, rotation (Euler degrees), scale, active or float:<name>;
// "interp" is linear (default), step or smooth; an event's "arg" defaults to 0.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/KeyframeTrack.h"

namespace bw {

struct AnimatorEvent {
    float time = 0;
    std::string name;
    int arg = 0;
};

class AnimatorState {
public:
    AnimatorState(std::string name, float length, bool loop);

    // Reads the JSON form above; `fallbackName` names a state without "name". Bad tracks and
    // events are logged with `source` and skipped; none when the state itself is unusable.
    static std::optional<AnimatorState> fromJson(const nlohmann::json& j, const std::string& fallbackName,
                                                 const std::string& source);

    // Adds a track; a state without a set length grows to cover its keys.
    void addTrack(KeyframeTrack track);
    // Adds an event, kept in time order (events at one time keep the order they were added in).
    void addEvent(AnimatorEvent event);
    // Appends the events with from < time <= to (from <= time when includeFrom), in time order.
    void eventsIn(double from, double to, bool includeFrom, std::vector<const AnimatorEvent*>& out) const;

    const std::string& name() const { return name_; }
    // Seconds; 0 for a state that is a single pose.
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<KeyframeTrack>& tracks() const { return tracks_; }
    const std::vector<AnimatorEvent>& events() const { return events_; }

private:
    void grow(float time);

    std::string name_;
    float length_;
    bool loop_;
    bool lengthGiven_;
    std::vector<KeyframeTrack> tracks_;
    std::vector<AnimatorEvent> events_;
};

}  // namespace bw
