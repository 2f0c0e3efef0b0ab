/*
 * Assembles the node tree of one road from a beat map and a finished RoadLayout. layoutFor comes
 * first and turns the map's curve elements into that layout; buildRoad then puts the path, mesh
 * and material components on the root and adds child nodes for lines, gates, tunnels and lamps.
 * The child builders share a RoadContext, which places nodes along the layout by distance or by
 * song time. The Low detail level uses wider spacing and leaves some parts out.
 */
#include "RoadBuilder.h"

#include <charconv>
#include <cmath>

#include "RoadPieces.h"
#include "SchemeBuilder.h"
#include "SongVariant.h"
#include "WorldLooks.h"

namespace roadgen {
namespace {

using bw::Color;
using bw::Vec3;

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// Colour factors as [r, g, b]: unlike a "#RRGGBB" colour they may be above 1.
Json factors(Color c) { return vec({c.r, c.g, c.b}); }

// Reads the direction of each kCurve element from its Other text. A null warnings pointer drops
// bad cues silently, which lets layoutFor and buildRoad both call this while only buildRoad
// reports.
std::vector<TurnCue> turnCues(const BeatMap& map, std::vector<std::string>* warnings) {
    std::vector<TurnCue> cues;
    for (const MapElement* e : map.ofKind(kCurve)) {
        int d = -1;
        auto [p, ec] = std::from_chars(e->other.data(), e->other.data() + e->other.size(), d);
        // The whole text must be one integer, so "3" passes but "3_1" and an empty string are
        // refused, unlike in otherSeconds, which accepts a suffix.
        if (ec != std::errc() || p != e->other.data() + e->other.size() || d < 0 || d > 4) {
            if (warnings)
                warnings->push_back("Curve Index " + std::to_string(e->index) + ": direction '" + e->other +
                                    "' is not 0..4, the road stays straight");
            continue;
        }
        cues.push_back({e->seconds(), d});
    }
    return cues;
}

Json pathComponent(const RoadLayout& layout) {
    Json controls = Json::array();
    for (Vec3 p : layout.controls()) controls.push_back(vec(p));
    return {{"type", "BezierPath"}, {"controls", std::move(controls)}};
}

// The run tiles the road texture lastBlockTime x 80 / 25 times over the whole
// road (RoadMatrialScript); written here already, the run need not sweep the mesh again.
double tileLengthFor(const RoadLayout& layout) {
    // Taking off the second that songAllTime adds gives back the last element's time. With 100 s
    // and a road 8000 long the texture repeats 100 x 80 / 25 = 320 times, so a tile is 25 long. A
    // map whose last element is at 0 would divide by zero, hence the fixed 25.
    double last = layout.songAllTime() - 1;
    return last > 0 ? layout.length() * 25 / (last * 80) : 25;
}

}  // namespace

const char* roadFolder(RoadDetail detail) { return detail == RoadDetail::High ? "curvedRoad" : "curvedRoadLow"; }

RoadLayout layoutFor(const BeatMap& map, const LayoutOptions& options) {
    // Warnings are dropped here because buildRoad collects the same ones again.
    return RoadLayout::build(map.songAllTime(), turnCues(map, nullptr), options);
}

Node RoadContext::placedAtDistance(const std::string& name, double d, Vec3 offset) const {
    Pose p = layout.poseAtDistance(d, offset);
    Node n(name);
    n.at(p.pos, p.rot);
    return n;
}

// Converts song time in seconds to distance through the layout, so a node lands where the layout
// has the road at that moment.
Node RoadContext::placedAt(const std::string& name, double t, Vec3 offset) const {
    return placedAtDistance(name, layout.distanceAt(t), offset);
}

// Time stays in milliseconds, as in the map. Zero positions and an empty Other are left out to
// keep the template short, so whatever reads it must take a missing field as zero or empty.
Json elementComponent(const MapElement& e) {
    Json j = {{"type", "GameRoadScriptElement"}, {"Index", e.index}, {"Time", num(e.timeMs)}, {"Type", e.type}};
    if (e.posX != 0) j["Pos_x"] = num(e.posX);
    if (e.posY != 0) j["Pos_y"] = num(e.posY);
    if (!e.other.empty()) j["Other"] = e.other;
    return j;
}

// Edge lines in pieces; each piece hides itself once the car is past it, and
// the whole set shows only while the map's RoadLine cues have it on.
Node roadLines(const RoadContext& c) {
    double every = c.high() ? 40 : 80;
    float piece = 30;
    Node lines("lines");
    lines.active = false;
    int k = 0;
    // The first piece is centred half a step in, and a piece is laid only if its far end stays
    // short of the road's end. On a High road 100 long the centres are 20 and 60; the one at 100
    // would stick out.
    for (double d = every / 2; d + piece / 2 < c.layout.length(); d += every, ++k) {
        Node n = c.placedAtDistance(indexed("line", k), d);
        n.add({{"type", "RoadLineScript"}});
        for (float side : {-1.0f, 1.0f}) {
            Node strip(side < 0 ? "L" : "R");
            // Each strip sits 0.45 inside its road edge, and slightly above the surface so that it
            // is not buried in it.
            strip.at({side * (kRoadWidth / 2 - 0.45f), 0.03f, 0}).scaled({0.18f, 0.05f, piece});
            strip.mesh("cube", c.palette.roadLine, 1);
            n.child(std::move(strip));
        }
        lines.child(std::move(n));
    }
    Node group("RoadLine");
    // obj_lines names the child by its path, so renaming the group or the "lines" node means
    // changing this text too.
    group.add({{"type", "RhythmScript"}, {"obj_lines", "RoadLine/lines"}});
    group.child(std::move(lines));
    return group;
}

// Markers 0.2 s apart that run ahead of the car; the last, empty node stays put.
Node rhythmStrip(const RoadContext& c) {
    const double lead = 0.6;
    Node strip("Rhythm");
    strip.add({{"type", "GetPathPhythm"}, {"startPosTime", num(lead)}});
    // Eight bars at 0.6, 0.8 and so on up to 2.0 s. The first one stands at lead, the same value
    // handed to the script as startPosTime, so the two must change together.
    for (int i = 0; i < 8; ++i) {
        Node bar = c.placedAt(indexed("beat", i), lead + i * 0.2, {0, 0.05f, 0});
        bar.scaled({kRoadWidth - 0.8f, 0.04f, 0.45f});
        bar.mesh("cube", withAlpha(c.palette.accent, 0.65f), 1);
        strip.child(std::move(bar));
    }
    strip.child(Node("end"));
    return strip;
}

Node lamps(const RoadContext& c) {
    double every = c.high() ? 80 : 240;
    Node group("Decor");
    int k = 0;
    // Starts half a step in, like the edge lines. A road 300 long gets High lamps at 40, 120, 200
    // and 280 but a single Low pair at 120, and a Low road of 120 or less gets none.
    for (double d = every / 2; d < c.layout.length(); d += every, ++k) {
        Node pair = c.placedAtDistance(indexed("lamp", k), d);
        for (float side : {-1.0f, 1.0f}) {
            const char* s = side < 0 ? "L" : "R";
            Node post(std::string("post") + s);
            post.at({side * 8.5f, 2.2f, 0}).scaled({0.25f, 2.2f, 0.25f});
            post.mesh("cylinder", c.palette.mountainFar);
            pair.child(std::move(post));
            // Low roads keep the bare posts and skip the glowing heads.
            if (!c.high()) continue;
            // The heads flare on the beat.
            Node bulb(std::string("bulb") + s);
            bulb.at({side * 8.5f, 4.6f, 0}).scaled({0.7f, 0.7f, 0.7f});
            bulb.mesh("sphere", lampColor(c.palette, c.variant), 1);
            bulb.add(musicGlow(kLampGlowBase, kLampGlowGain, false, kLampPulse));
            pair.child(std::move(bulb));
        }
        group.child(std::move(pair));
    }
    return group;
}

RoadBuild buildRoad(const BeatMap& map, const RoadLayout& layout, int songId, int scene, RoadDetail detail,
                    int variant) {
    RoadBuild out;
    // Called only for its warnings; the cues themselves are already part of the layout passed in.
    turnCues(map, &out.warnings);
    const Palette& palette = paletteOf(scene);
    RoadContext c{map, layout, palette, detail, out.warnings, variant};
    Color surface = roadSurfaceColor(palette, !c.high());

    Node& root = out.root;
    // The root is named after folder and song, for example curvedRoadLow12 for the Low road of
    // song 12.
    root.name = std::string(roadFolder(detail)) + std::to_string(songId);
    root.add(pathComponent(layout));
    root.add({{"type", "RoadMesh"},
              {"width", num(kRoadWidth)},
              {"thickness", 0.6},
              {"kerbWidth", 0.7},
              {"kerbHeight", 0.3},
              {"spacing", c.high() ? 2 : 5},
              {"tileLength", num(tileLengthFor(layout))},
              {"color", hexColor(surface)}});
    root.mesh("cube", surface, c.high() ? kRoadEmission : kLowRoadEmission);
    root.meshField("texture", kRoadTexture);
    // The glowing markings and the gloss cost per pixel: the lighter road goes without.
    if (c.high()) {
        root.meshField("_EmissionMap", kRoadMarks);
        root.meshField("_Sheen", num(kRoadSheen));
        root.meshField("_SheenPower", num(kRoadSheenPower));
    }
    root.add({{"type", "RoadMatrialScript"}});
    // The glass barriers' colour schemes swap the road's material for the scene's variant.
    root.add({{"type", "MaterialColor"},
              {"name", c.high() ? kRoadMaterial : kLowRoadMaterial},
              {"bianSeType", 0},
              {"isAddSceneIndex", true}});
    const SongVariant& look = songVariant(variant);
    // A pure white tint would leave the colours as they are, so such a variant gets no SceneTint
    // component, and its light factors are not written either.
    if (!(look.tint == Color{1, 1, 1, 1}))
        root.add({{"type", "SceneTint"}, {"tint", factors(look.tint)}, {"light", factors(look.light)}});

    root.child(roadLines(c));
    if (c.high()) root.child(rhythmStrip(c));
    root.child(triggers(c));
    root.child(gates(c));
    root.child(spiralTunnels(c));
    root.child(spiralDecor(c));
    root.child(lamps(c));
    if (c.high()) root.child(blackTunnel(c));
    return out;
}

}  // namespace roadgen
