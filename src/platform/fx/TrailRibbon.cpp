/*
 * Keeps timed samples of a moving point in order of birth, so expiry and the size cap both take
 * from the front.
 */
#include "platform/fx/TrailRibbon.h"

#include <algorithm>

namespace bw {

void TrailRibbon::advance(float dt, Vec3 head, bool emitting, const TrailSettings& s) {
    if (dt > 0) now_ += dt;
    while (!samples_.empty() && now_ - samples_.front().born > s.time) samples_.pop_front();
    if (!emitting) return;
    if (samples_.empty() || (head - samples_.back().position).length() >= s.minVertexDistance) {
        samples_.push_back({head, now_});
        if (samples_.size() > kMaxSamples) samples_.pop_front();
    }
}

TrailPoint TrailRibbon::pointAt(Vec3 position, double age, const TrailSettings& s) const {
    // In a 0.5 s window an age of 0.25 gives f = 0.5, so widths 0.5 to 0 draw 0.25; a window of
    // zero takes the end values.
    float f = s.time > 0 ? std::clamp(static_cast<float>(age / s.time), 0.0f, 1.0f) : 1.0f;
    return {position, lerp(s.startWidth, s.endWidth, f), Color::lerp(s.startColor, s.endColor, f)};
}

void TrailRibbon::build(Vec3 head, bool emitting, const TrailSettings& s, std::vector<TrailPoint>& out) const {
    out.clear();
    for (const auto& sample : samples_) out.push_back(pointAt(sample.position, now_ - sample.born, s));
    // A sample just taken at the head already ends the ribbon; a second point there would make a
    // zero-length piece.
    if (emitting && (samples_.empty() || !(samples_.back().position == head))) out.push_back(pointAt(head, 0, s));
}

}  // namespace bw
