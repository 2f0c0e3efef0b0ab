// The set pieces a road carries for its map: triggers, gates, spiral
// tunnels and decorations, and the black tunnel after a portal.
#include <algorithm>
#include <cmath>
#include <optional>

#include "RoadPieces.h"

namespace roadgen {
namespace {

using bw::Color;
using bw::Vec3;

constexpr double kPi = 3.14159265358979323846;

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

Node box(const std::string& name, Vec3 pos, Vec3 scale, Color color, double emission = 0) {
    Node n(name);
    n.at(pos).scaled(scale);
    n.mesh("cube", color, emission);
    return n;
}

std::string nameOf(const char* kind, const MapElement& e) { return kind + std::to_string(e.index); }

// Where a spiral ends, in seconds, or none (reported) when its Other gives no later time.
std::optional<double> spiralEnd(const RoadContext& c, const MapElement& e) {
    auto end = e.otherSeconds();
    if (end && *end > e.seconds()) return end;
    c.warnings.push_back(blockName(e) + " Index " + std::to_string(e.index) + ": end time '" + e.other +
                         "' is not after its start; no spiral section is built");
    return std::nullopt;
}

Node police(const RoadContext& c, const MapElement& e) {
    Node n = c.placedAt(nameOf("Police", e), e.seconds());
    n.tag = "Police";
    n.trigger(kTriggerCenter, kTriggerSize);
    if (c.high()) {
        Node l("sirenL"), r("sirenR");
        l.at({-6.5f, 1.2f, 0}).scaled({0.8f, 0.8f, 0.8f}).mesh("sphere", {1, 0.15f, 0.2f, 1}, 1);
        r.at({6.5f, 1.2f, 0}).scaled({0.8f, 0.8f, 0.8f}).mesh("sphere", {0.2f, 0.4f, 1, 1}, 1);
        n.child(std::move(l)).child(std::move(r));
    }
    return n;
}

// The element sits on the portal itself; the contact finds it on the trigger's parent.
Node portal(const RoadContext& c, const MapElement& e) {
    Node n = c.placedAt(nameOf("Portal", e), e.seconds());
    n.add(elementComponent(e));
    Node t("trigger");
    t.tag = "Portal";
    t.trigger(kTriggerCenter, kTriggerSize);
    n.child(std::move(t));
    Color frame = c.palette.accent2;
    n.child(box("frameL", {-6, 4, 0}, {0.8f, 8, 0.8f}, frame, 1));
    n.child(box("frameR", {6, 4, 0}, {0.8f, 8, 0.8f}, frame, 1));
    n.child(box("frameTop", {0, 8, 0}, {12.8f, 0.8f, 0.8f}, frame, 1));
    if (c.high()) {
        Node veil("veil");
        veil.at({0, 4, 0}).scaled({11.2f, 7.2f, 1}).mesh("quad", withAlpha(frame, 0.3f), 1);
        n.child(std::move(veil));
    }
    return n;
}

// The spiral's element (its start Time and end time in Other) rides on its trigger.
Node spiralStart(const RoadContext& c, const MapElement& e) {
    Node n = c.placedAt(nameOf("LuoXuanStart", e), e.seconds());
    n.tag = "LuoXuanStart";
    n.trigger(kTriggerCenter, kTriggerSize);
    n.add(elementComponent(e));
    return n;
}

// A door the car bursts through; the burst removes the element, and the door with it.
Node door(const RoadContext& c, const MapElement& e) {
    Node n = c.placedAt(nameOf("OpenDoor", e), e.seconds());
    n.tag = "OpenDoor";
    n.trigger(kTriggerCenter, {kRoadWidth, 5, 1});
    n.add(elementComponent(e));
    Color panel = withAlpha(c.palette.accent2, 0.85f);
    n.child(box("doorL", {-2.5f, 2.6f, 0}, {5, 5.2f, 0.3f}, panel, 0.3));
    n.child(box("doorR", {2.5f, 2.6f, 0}, {5, 5.2f, 0.3f}, panel, 0.3));
    return n;
}

Node tagged(const RoadContext& c, const std::string& name, const char* tag, double t) {
    Node n = c.placedAt(name, t);
    n.tag = tag;
    n.trigger(kTriggerCenter, kTriggerSize);
    return n;
}

// Pieces wound round the road from t0 to t1, a full turn over the stretch.
void helix(const RoadContext& c, Node& into, double t0, double t1, float radius, double every, bool mirrored,
           Vec3 pieceScale, Color color) {
    double d0 = c.layout.distanceAt(t0), d1 = c.layout.distanceAt(t1);
    if (d1 - d0 < every) return;
    int k = 0;
    for (double d = d0; d <= d1; d += every, ++k) {
        double turn = (d - d0) / (d1 - d0) * 2 * kPi * (mirrored ? -1 : 1);
        double a = -kPi / 2 + turn;
        Vec3 offset{static_cast<float>(radius * std::cos(a)), static_cast<float>(3 + radius * std::sin(a)), 0};
        Node piece = c.placedAtDistance(indexed("p", k), d, offset);
        piece.scaled(pieceScale).mesh("cube", color, 1);
        into.child(std::move(piece));
    }
}

}  // namespace

std::string blockName(const MapElement& e) {
    switch (e.type) {
        case kLuoXuanRoad: return "LuoXuanRoad";
        case kLuoXuanLine: return "LuoXuanLine";
        default: return "Type " + std::to_string(e.type);
    }
}

Node tunnelRing(const RoadContext& c, const std::string& name, double d, Color wall, bool glow) {
    Node ring = c.placedAtDistance(name, d);
    ring.child(box("wallL", {-7.2f, 3.5f, 0}, {0.6f, 7, 2}, wall));
    ring.child(box("wallR", {7.2f, 3.5f, 0}, {0.6f, 7, 2}, wall));
    ring.child(box("roof", {0, 7.2f, 0}, {15, 0.6f, 2}, wall));
    if (glow) ring.child(box("glow", {0, 6.85f, 0}, {14, 0.1f, 0.4f}, c.palette.accent, 1));
    return ring;
}

Node triggers(const RoadContext& c) {
    Node group("Triggers");
    for (const MapElement& e : c.map.elements) {
        switch (e.type) {
            case kPolice: group.child(police(c, e)); break;
            case kPortal: group.child(portal(c, e)); break;
            case kLuoXuanRoad: group.child(spiralStart(c, e)); break;
            case kOpenDoor: group.child(door(c, e)); break;
            default: break;
        }
    }
    return group;
}

Node gates(const RoadContext& c) {
    Node group("Gates");
    for (const MapElement* e : c.map.ofKind(kGongDoor)) {
        Node g = c.placedAt(nameOf("GongDoor", *e), e->seconds());
        Color stone = c.palette.mountainNear;
        g.child(box("pillarL", {-6.8f, 4, 0}, {0.9f, 8, 0.9f}, stone));
        g.child(box("pillarR", {6.8f, 4, 0}, {0.9f, 8, 0.9f}, stone));
        g.child(box("beam", {0, 8.4f, 0}, {14.5f, 0.9f, 0.9f}, c.palette.accent, 1));
        group.child(std::move(g));
    }
    return group;
}

// Each spiral runs through a tunnel: the camera goes in half a second before
// the spiral starts (with a flash) and comes out half a second after it ends.
Node spiralTunnels(const RoadContext& c) {
    Node group("Tunnels");
    double last = c.layout.songAllTime() - 1;
    for (const MapElement* e : c.map.ofKind(kLuoXuanRoad)) {
        // A spiral without a usable end is reported once, by the decorations.
        auto end = e->otherSeconds();
        if (!end || *end <= e->seconds()) continue;
        double in = std::max(e->seconds() - 0.5, 0.2);
        double out = std::min(*end + 0.5, last);
        if (out <= in) continue;
        Node t("SuiDao" + std::to_string(e->index));
        t.child(tagged(c, "SuiDaoStart", "SuiDaoStart", in));
        t.child(tagged(c, "SuiDaoEffect", "SuiDaoEffect", in));
        t.child(tagged(c, "SuiDaoEnd", "SuiDaoEnd", out));
        Node rings("rings");
        double every = c.high() ? 8 : 16;
        int k = 0;
        for (double d = c.layout.distanceAt(in); d <= c.layout.distanceAt(out); d += every, ++k)
            rings.child(tunnelRing(c, indexed("ring", k), d, c.palette.mountainFar, k % 4 == 0));
        t.child(std::move(rings));
        group.child(std::move(t));
    }
    return group;
}

Node spiralDecor(const RoadContext& c) {
    Node group("Spirals");
    for (const MapElement& e : c.map.elements) {
        if (e.type != kLuoXuanRoad && e.type != kLuoXuanLine) continue;
        auto end = spiralEnd(c, e);
        if (!end) continue;
        bool road = e.type == kLuoXuanRoad;
        Node h((road ? "LuoXuan" : "LuoXuanLine") + std::to_string(e.index));
        if (road) {
            helix(c, h, e.seconds(), *end, 6.5f, c.high() ? 4 : 10, false, {0.6f, 0.6f, 3.2f}, c.palette.accent);
        } else {
            // Other: end time, then "1" for the normal side or anything else for the mirrored one.
            size_t cut = e.other.find('_');
            bool mirrored = cut != std::string::npos && e.other.substr(cut + 1) != "1";
            helix(c, h, e.seconds(), *end, 5.5f, c.high() ? 3 : 9, mirrored, {0.3f, 0.3f, 2.4f}, c.palette.accent2);
        }
        if (!h.children.empty()) group.child(std::move(h));
    }
    return group;
}

// After a portal the airplane section begins; on runs without the airplane
// the road goes through this tunnel instead (the airplane switches it off).
// It runs to the section's "end" laser cue, or 8 s when there is none.
Node blackTunnel(const RoadContext& c) {
    Node tunnel("BlackTunnel");
    tunnel.add({{"type", "AnimatorFloats"}, {"floats", {{"_Speed", 0}}}});
    double last = c.layout.songAllTime() - 1;
    int k = 0;
    for (const MapElement* p : c.map.ofKind(kPortal)) {
        double from = p->seconds() + 0.2;
        double to = from + 8;
        for (const MapElement* l : c.map.ofKind(kLaser))
            if (l->other == "end" && l->seconds() > from) {
                to = l->seconds();
                break;
            }
        to = std::min(to, last);
        for (double d = c.layout.distanceAt(from); d <= c.layout.distanceAt(to); d += 10, ++k)
            tunnel.child(tunnelRing(c, indexed("ring", k), d, darker(c.palette.ground, 0.5f), k % 3 == 0));
    }
    Node low("LowClose");
    if (!tunnel.children.empty()) low.child(std::move(tunnel));
    return low;
}

}  // namespace roadgen
