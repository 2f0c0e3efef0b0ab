/*
 * Builds a tree of scene nodes in memory and turns it into template text. Chained Node calls fill
 * in the transform and components, toJson converts the tree recursively, and writeTemplate lays
 * that JSON out in lines. Numbers and colours pass through num, vec and hexColor, so equal values
 * read the same throughout.
 */
#include "TemplateNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace roadgen {

Json num(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    // Catches negative zero too: -0.0004 rounds to -0, which would otherwise be written as -0.0.
    if (r == 0) return 0;
    // An integer is dumped as 2 rather than 2.0; the bound keeps the cast within long long.
    if (r == std::floor(r) && std::fabs(r) < 1e12) return static_cast<long long>(r);
    return r;
}

Json vec(bw::Vec3 v) { return Json::array({num(v.x), num(v.y), num(v.z)}); }

std::string indexed(const std::string& prefix, int k) {
    std::string s = prefix;
    s += std::to_string(k);
    return s;
}

std::string hexColor(bw::Color c) {
    auto byte = [](float f) {
        int v = static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
        return v;
    };
    char buf[16];
    if (c.a >= 1.0f)
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    else
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// The cutoff matches num's rounding: 359.9996 would be written as 360.
Node& Node::at(bw::Vec3 p, bw::Quat q) {
    pos = p;
    rot = q.toEuler();
    // Angles read back in [0, 360); a hair under 360 is the same as 0 and reads better so.
    for (float* a : {&rot.x, &rot.y, &rot.z})
        if (*a > 359.9995f) *a = 0;
    return *this;
}

Node& Node::mesh(const std::string& primitive, bw::Color color, double emission) {
    Json c = {{"type", "MeshRenderer"}, {"mesh", primitive}, {"color", hexColor(color)}};
    if (emission > 0) c["emission"] = num(emission);
    return add(std::move(c));
}

// Call it after mesh(): only the first renderer already present is changed, and an existing value
// under `key` is replaced.
Node& Node::meshField(const std::string& key, Json value) {
    for (Json& c : components)
        if (c.value("type", "") == "MeshRenderer") {
            c[key] = std::move(value);
            break;
        }
    return *this;
}

Node& Node::trigger(bw::Vec3 center, bw::Vec3 size) {
    return add({{"type", "BoxCollider"}, {"center", vec(center)}, {"size", vec(size)}, {"isTrigger", true}});
}

size_t Node::count() const {
    size_t n = 1;
    for (const Node& c : children) n += c.count();
    return n;
}

Json Node::toJson() const {
    // The ordered JSON type keeps insertion order, so the order of these assignments is the order
    // of keys in the text.
    Json j;
    j["name"] = name;
    if (!active) j["active"] = false;
    if (!(pos == bw::Vec3{})) j["pos"] = vec(pos);
    if (!(rot == bw::Vec3{})) j["rot"] = vec(rot);
    if (!(scale == bw::Vec3{1, 1, 1})) j["scale"] = vec(scale);
    if (!tag.empty()) j["tag"] = tag;
    if (!components.empty()) j["components"] = components;
    if (!children.empty()) {
        Json kids = Json::array();
        for (const Node& c : children) kids.push_back(c.toJson());
        j["children"] = std::move(kids);
    }
    return j;
}

namespace {

// Levels of nodes from j down to its deepest leaf (a leaf is 1).
int height(const Json& j) {
    auto kids = j.find("children");
    if (kids == j.end()) return 1;
    int h = 0;
    for (const Json& k : *kids) h = std::max(h, height(k));
    return h + 1;
}

// A node whose children are all leaves is written on one line.
void writeNode(const Json& j, int depth, std::string& out) {
    std::string pad(static_cast<size_t>(depth) * 2, ' ');
    auto kids = j.find("children");
    if (kids == j.end() || height(j) <= 2) {
        out += pad + j.dump();
        return;
    }
    // The node's own keys are dumped without the children, then the object is reopened:
    // {"name":"a"} loses its brace and gains the children list. The name is present in each node,
    // so the comma that follows is valid.
    Json head = j;
    head.erase("children");
    std::string text = head.dump();
    text.pop_back();  // the closing brace
    out += pad + text + ", \"children\": [\n";
    for (size_t i = 0; i < kids->size(); ++i) {
        writeNode((*kids)[i], depth + 1, out);
        out += i + 1 < kids->size() ? ",\n" : "\n";
    }
    out += pad + "]}";
}

}  // namespace

std::string writeTemplate(const Node& root) {
    std::string out;
    writeNode(root.toJson(), 0, out);
    out += "\n";
    return out;
}

}  // namespace roadgen
