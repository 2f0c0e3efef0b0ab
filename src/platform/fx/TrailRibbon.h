// The recent path of a moving point: samples of its world position, a new one
// whenever it has moved at least the minimum distance from the last, each
// dropped once it is older than the time window. The drawn ribbon runs from
// the oldest sample to the live head, with width and colour going from their
// start values at the head to their end values at the age of the window.
#pragma once
#include <deque>
#include <vector>

#include "platform/core/Math.h"

namespace bw {

// One point of the ribbon to draw.
struct TrailPoint {
    Vec3 position;  // world space
    float width;    // full width across, world units
    Color color;    // RGBA 0..1, not premultiplied
};

struct TrailSettings {
    float time = 0.5f;  // seconds a sample stays
    float minVertexDistance = 0.1f;
    float startWidth = 0.5f, endWidth = 0;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
};

class TrailRibbon {
public:
    struct Sample {
        Vec3 position;
        double born;
    };
    // A ribbon never keeps more samples than this; the oldest go first.
    static constexpr size_t kMaxSamples = 512;

    // Moves the clock on by dt, drops samples older than the window and, while emitting, samples
    // `head` when it is far enough from the last sample.
    void advance(float dt, Vec3 head, bool emitting, const TrailSettings& s);
    // Forgets every sample.
    void clear() { samples_.clear(); }
    // Writes the ribbon, oldest first; the live head comes last while emitting.
    void build(Vec3 head, bool emitting, const TrailSettings& s, std::vector<TrailPoint>& out) const;

    const std::deque<Sample>& samples() const { return samples_; }
    // Seconds since the ribbon began.
    double now() const { return now_; }

private:
    TrailPoint pointAt(Vec3 position, double age, const TrailSettings& s) const;

    std::deque<Sample> samples_;
    double now_ = 0;
};

}  // namespace bw
