/*
 * Keeps a track's keys in two parallel arrays, sorted times and a flat list of dims_ values per
 * key, and interpolates between them. fromJson checks the input, builds the track and feeds its
 * keys to addKey, which holds the time order. sample relies on that order for its binary search
 * and asks tangent for slopes when the track is smooth.
 */
#include "platform/anim/KeyframeTrack.h"

#include <algorithm>

namespace bw {

// dims_ is the stride of values_, so it must not change once keys exist. An Active track steps
// whatever interpolation was asked for.
KeyframeTrack::KeyframeTrack(std::string path, TrackProperty property, std::string floatName, TrackInterp interp)
    : path_(std::move(path)),
      property_(property),
      floatName_(std::move(floatName)),
      interp_(property == TrackProperty::Active ? TrackInterp::Step : interp),
      dims_(property == TrackProperty::Active || property == TrackProperty::Float ? 1 : 3) {}

// The outputs are written on success alone. "float:glow" gives Float with the name "glow", while a
// bare "float:" is refused because the text must be longer than the prefix.
bool KeyframeTrack::parseProperty(const std::string& text, TrackProperty& property, std::string& floatName) {
    static const std::pair<const char*, TrackProperty> kNames[] = {{"position", TrackProperty::Position},
                                                                   {"rotation", TrackProperty::Rotation},
                                                                   {"scale", TrackProperty::Scale},
                                                                   {"active", TrackProperty::Active}};
    for (auto& [name, prop] : kNames)
        if (text == name) {
            property = prop;
            floatName.clear();
            return true;
        }
    const std::string prefix = "float:";
    if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0) {
        property = TrackProperty::Float;
        floatName = text.substr(prefix.size());
        return true;
    }
    return false;
}

std::optional<KeyframeTrack> KeyframeTrack::fromJson(const nlohmann::json& j, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<KeyframeTrack> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!j.is_object()) return fail("a track is not an object");
    std::string path = j.value("path", std::string());
    std::string propText = j.value("prop", std::string());
    TrackProperty prop;
    std::string floatName;
    if (!parseProperty(propText, prop, floatName)) return fail("unknown track property '" + propText + "'");
    std::string interpText = j.value("interp", std::string("linear"));
    TrackInterp interp = TrackInterp::Linear;
    if (interpText == "step")
        interp = TrackInterp::Step;
    else if (interpText == "smooth")
        interp = TrackInterp::Smooth;
    else if (interpText != "linear")
        return fail("unknown interpolation '" + interpText + "'");

    // Built before its keys are read, because dims() decides how long a key has to be: 4 numbers
    // for a position, 2 for a float.
    KeyframeTrack track(path, prop, floatName, interp);
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty()) return fail("track '" + path + "' has no keys");
    const size_t want = 1 + static_cast<size_t>(track.dims());
    for (auto& key : *keys) {
        if (!key.is_array() || key.size() != want) return fail("a key of track '" + path + "' is not [time, values]");
        float v[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < want; ++i) {
            if (!key[i].is_number()) return fail("a key of track '" + path + "' holds a non-number");
            v[i] = key[i].get<float>();
        }
        track.addKey(v[0], v + 1);
    }
    return track;
}

void KeyframeTrack::addKey(float time, const float* values) {
    auto at = std::upper_bound(times_.begin(), times_.end(), time);
    // Taken before the insert, which may invalidate `at`. With times 0, 1, 1, 2 and three values
    // per key, a new key at 1 gets index 3 and its values go in at offset 9.
    size_t index = static_cast<size_t>(at - times_.begin());
    times_.insert(at, time);
    values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(index * static_cast<size_t>(dims_)), values,
                   values + dims_);
}

// The slope between the two neighbours in value per second: times 0 and 3 with values 0 and 6 give
// 2. Neighbours at the same time leave no span to divide by, so the tangent is flat.
float KeyframeTrack::tangent(size_t key, int component) const {
    if (key == 0 || key + 1 >= times_.size()) return 0;
    float span = times_[key + 1] - times_[key - 1];
    if (span <= 0) return 0;
    return (valuesAt(key + 1)[component] - valuesAt(key - 1)[component]) / span;
}

void KeyframeTrack::sample(float time, float* out) const {
    if (times_.empty()) {
        std::fill(out, out + dims_, 0.0f);
        return;
    }
    if (time <= times_.front() || times_.size() == 1) {
        std::copy(valuesAt(0), valuesAt(0) + dims_, out);
        return;
    }
    if (time >= times_.back()) {
        const float* last = valuesAt(times_.size() - 1);
        std::copy(last, last + dims_, out);
        return;
    }
    // The last key at or before `time`; the next one is strictly later.
    size_t k = static_cast<size_t>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin()) - 1;
    const float* a = valuesAt(k);
    const float* b = valuesAt(k + 1);
    if (interp_ == TrackInterp::Step) {
        std::copy(a, a + dims_, out);
        return;
    }
    // h is above 0 even among keys with equal times, since the search passed all of them. Keys at
    // 2 and 6 sampled at 3 give h = 4 and s = 0.25.
    float h = times_[k + 1] - times_[k];
    float s = (time - times_[k]) / h;
    if (interp_ == TrackInterp::Linear) {
        for (int i = 0; i < dims_; ++i) out[i] = a[i] + (b[i] - a[i]) * s;
        return;
    }
    float s2 = s * s, s3 = s2 * s;
    // Tangents are per second while the curve runs over s, hence the factor h beside h10 and h11.
    // At s = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125, so flat tangents give the midpoint.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    for (int i = 0; i < dims_; ++i)
        out[i] = h00 * a[i] + h10 * h * tangent(k, i) + h01 * b[i] + h11 * h * tangent(k + 1, i);
}

}  // namespace bw
