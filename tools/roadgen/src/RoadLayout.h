// The shape of a song's road: straight along +z, with a gentle turn where
// the map has a Curve cue, and as long as the song (its length in seconds x
// 80 units). The path is written as explicit Bezier controls and queried
// with the engine's own curve, from the same rounded numbers the game will
// read, so a moment of the song lies at the same point here and in a run.
//
// Turns: a Curve cue with direction 1 or 2 turns the road left by 12 or 24
// degrees, 3 or 4 right by 12 or 24, over the next 2 s of road (less when
// the next cue or the last second of the song comes first); 0 leaves it
// straight. A turn that would take the road more than 40 degrees off +z
// turns the other way instead, so the road always runs along +z.
#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/path/BezierCurve.h"

namespace roadgen {

struct TurnCue {
    double time = 0;    // seconds
    int direction = 0;  // the cue's Other, 0..4
};

struct LayoutOptions {
    double unitsPerSecond = 80;     // block_juli_beishu
    double turnSeconds = 2;         // how long a turn lasts at most
    double maxHeadingDeg = 40;      // how far off +z the road may point
    double endStraightSeconds = 1;  // the road ends straight
};

// A pose in the road's space (the template's root space).
struct Pose {
    bw::Vec3 pos;
    bw::Quat rot;
};

class RoadLayout {
public:
    // Lays the road for a song of `songAllTime` seconds.
    static RoadLayout build(double songAllTime, const std::vector<TurnCue>& cues, const LayoutOptions& options = {});

    // The path's controls as written in the template: anchor, out, in, anchor, ...
    const std::vector<bw::Vec3>& controls() const { return controls_; }
    double songAllTime() const { return songAllTime_; }
    // The path's length (what the game's path answers).
    double length() const { return curve_.length(); }
    // The distance song time t stands for, within [0, length].
    double distanceAt(double t) const;
    // The road's point and rotation at distance d, and a point `offset` from it in the road's frame.
    Pose poseAtDistance(double d, bw::Vec3 offset = {}) const;
    Pose poseAt(double t, bw::Vec3 offset = {}) const { return poseAtDistance(distanceAt(t), offset); }
    // The heading (yaw, degrees) the road has at its end.
    double endHeading() const { return endHeading_; }
    // The turns actually laid: signed angle in degrees (positive to the right) and start time.
    struct Turn {
        double time;
        double degrees;
    };
    const std::vector<Turn>& turns() const { return turns_; }

private:
    void setControls(std::vector<bw::Vec3> controls);

    std::vector<bw::Vec3> controls_;
    bw::BezierCurve curve_;
    double songAllTime_ = 0;
    double endHeading_ = 0;
    std::vector<Turn> turns_;
};

// The signed turn a Curve cue's direction asks for (degrees, positive to the right); 0 for none.
double turnDegreesOf(int direction);

}  // namespace roadgen
