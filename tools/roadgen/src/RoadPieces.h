// The parts of a road template, shared by the files that build them.
#pragma once
#include <string>
#include <vector>

#include "BeatMap.h"
#include "Palette.h"
#include "RoadBuilder.h"

namespace roadgen {

struct RoadContext {
    const BeatMap& map;
    const RoadLayout& layout;
    const Palette& palette;
    RoadDetail detail;
    std::vector<std::string>& warnings;
    int variant;  // the song's look among the songs of its scene (SongVariant)

    bool high() const { return detail == RoadDetail::High; }
    // A node placed on the road at song time t (or distance d), `offset` in the road's frame.
    Node placedAt(const std::string& name, double t, bw::Vec3 offset = {}) const;
    Node placedAtDistance(const std::string& name, double d, bw::Vec3 offset = {}) const;
};

// Road width between the kerbs, and the box every road trigger spans.
constexpr float kRoadWidth = 10;
const bw::Vec3 kTriggerCenter{0, 2.5f, 0};
const bw::Vec3 kTriggerSize{12, 5, 1.5f};

// The name of a spiral kind, for messages.
std::string blockName(const MapElement& e);
// The element's fields as the road carries them for the collision rules.
Json elementComponent(const MapElement& e);

Node roadLines(const RoadContext& c);
Node rhythmStrip(const RoadContext& c);
Node lamps(const RoadContext& c);
Node triggers(const RoadContext& c);
Node gates(const RoadContext& c);
Node spiralTunnels(const RoadContext& c);
Node spiralDecor(const RoadContext& c);
Node blackTunnel(const RoadContext& c);

// A ring of tunnel walls and roof at distance d (the inside faces the road).
Node tunnelRing(const RoadContext& c, const std::string& name, double d, bw::Color wall, bool glow);

}  // namespace roadgen
