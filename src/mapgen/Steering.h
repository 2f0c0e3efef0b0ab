// What the car can do sideways, and how wide things are, as the fairness
// check and the map generator both assume it.
#pragma once

namespace bw::mapgen::steering {

// The car's lateral offset stays within ±4 of the road's centre line.
constexpr double kRange = 4.0;
// Lateral speed a player holds comfortably: a 480 px/s drag at 60 frames per
// second with the default sensitivity of 1 (the car moves pixels × gain × frame time).
constexpr double kMaxSpeed = 8.0;
// The car smashes or collects anything whose centre is this close to its own.
constexpr double kHitReach = 0.6;
// Half the width of a hazard (hammer head, cross, spike strip, laser beam)
// plus half the car: the car is safe only this far from the hazard's centre.
constexpr double kHazardClearance = 2.0;
// A lane the car fits through: the narrowest free gap a hazard may leave.
constexpr double kLaneWidth = 1.2;
// A laser cue's lane is unsafe from the cue until its last beam has gone out: the aim
// line shows at once and the beam burns 0.6-0.9 s (pattern 1) or 0.9-1.5 s (pattern 2)
// after the cue, so a player who leaves the lane when the aim line appears is never hit.
constexpr double kLaserLiveMs = 1500.0;
// Lanes of laser cues: "L", "M" and "R" fire down these offsets; the game's beams are
// 2.1 wide, so the clearance above holds for them too.
constexpr double kLaneOffset = 2.5;
// Lead times at which elements are spawned (low and high graphics): sliding
// blocks start moving then, so where they are on arrival depends on it.
constexpr double kSpawnLeads[] = {1.5, 3.0};
// How far a sliding block travels to either side of its centre.
constexpr double kSlideReach = 2.0;

}  // namespace bw::mapgen::steering
