// One animated property of one node, addressed by a path relative to the
// animator's node ("" is the node itself): keys of (time, value) sampled with
// step, linear or smooth interpolation. Smooth is a cubic Hermite curve through
// the keys with tangents taken from the neighbouring keys and flat at both ends.
// Before the first key and after the last the end values are held.
//
// Rotation keys are Euler degrees interpolated as plain numbers, so a track
// from 0 to 360 makes one full turn and 350 to 370 crosses 0 the short way,
// while 350 to 10 goes the long way round. Active tracks always step: a value
// of 0.5 or more switches the node on.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bw {

enum class TrackProperty { Position, Rotation, Scale, Active, Float };
enum class TrackInterp { Step, Linear, Smooth };

class KeyframeTrack {
public:
    KeyframeTrack(std::string path, TrackProperty property, std::string floatName = "",
                  TrackInterp interp = TrackInterp::Linear);

    // Reads {"path", "prop", "interp", "keys": [[t, v...], ...]}; none with `error` set when malformed.
    static std::optional<KeyframeTrack> fromJson(const nlohmann::json& j, std::string* error);
    // Reads a property name: "position", "rotation", "scale", "active" or "float:<name>".
    static bool parseProperty(const std::string& text, TrackProperty& property, std::string& floatName);

    // Adds a key with dims() values; keys stay in time order, a key at an existing time goes after it.
    void addKey(float time, const float* values);
    // Writes the value at `time` into out[0 .. dims()-1].
    void sample(float time, float* out) const;

    // Values per key: 3 for position, rotation and scale, 1 for active and floats.
    int dims() const { return dims_; }
    const std::string& path() const { return path_; }
    TrackProperty property() const { return property_; }
    // The name of the animated float (Float tracks only).
    const std::string& floatName() const { return floatName_; }
    TrackInterp interp() const { return interp_; }
    size_t keyCount() const { return times_.size(); }
    // Time of the last key; 0 without keys.
    float lastTime() const { return times_.empty() ? 0.0f : times_.back(); }

private:
    const float* valuesAt(size_t key) const { return &values_[key * static_cast<size_t>(dims_)]; }
    // Tangent of one value component at a key, flat at the ends.
    float tangent(size_t key, int component) const;

    std::string path_;
    TrackProperty property_;
    std::string floatName_;
    TrackInterp interp_;
    int dims_;
    std::vector<float> times_;
    std::vector<float> values_;
};

}  // namespace bw
