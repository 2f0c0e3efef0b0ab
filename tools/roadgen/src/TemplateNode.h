// Template nodes as the game's loader reads them ({"name", "active", "pos",
// "rot", "scale", "tag", "components", "children"}), written with three
// decimals and only the keys that differ from the defaults, one node a
// line so a regenerated road diffs cleanly.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace roadgen {

using Json = nlohmann::ordered_json;

// A number with three decimals (whole numbers stay whole).
Json num(double v);
Json vec(bw::Vec3 v);
// prefix + k ("ring" 3 -> "ring3").
std::string indexed(const std::string& prefix, int k);
// "#RRGGBB" or, when not opaque, "#RRGGBBAA".
std::string hexColor(bw::Color c);

struct Node {
    std::string name;
    bw::Vec3 pos{};
    bw::Vec3 rot{};  // Euler degrees as the engine applies them
    bw::Vec3 scale{1, 1, 1};
    std::string tag;
    bool active = true;
    std::vector<Json> components;
    std::vector<Node> children;

    Node() = default;
    explicit Node(std::string n) : name(std::move(n)) {}

    Node& at(bw::Vec3 p, bw::Quat q);
    Node& at(bw::Vec3 p) {
        pos = p;
        return *this;
    }
    Node& scaled(bw::Vec3 s) {
        scale = s;
        return *this;
    }
    Node& add(Json component) {
        components.push_back(std::move(component));
        return *this;
    }
    Node& child(Node n) {
        children.push_back(std::move(n));
        return *this;
    }

    // A primitive drawn at this node ("cube", "plane", "quad", "sphere", "cylinder").
    Node& mesh(const std::string& primitive, bw::Color color, double emission = 0);
    // Sets `key` on this node's mesh renderer (a picture, an emission map, a sheen); none: nothing.
    Node& meshField(const std::string& key, Json value);
    // A trigger box (the car's contacts); centre and size in this node's space.
    Node& trigger(bw::Vec3 center, bw::Vec3 size);

    // Counts this node and every node below it.
    size_t count() const;
    Json toJson() const;
};

// The template text: the root's own keys on its first line, then one child node a line.
std::string writeTemplate(const Node& root);

}  // namespace roadgen
