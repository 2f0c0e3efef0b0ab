/*
 * Hands each song an index counted within its scene and turns such indices into fixed tints and
 * lamp colours. The counter has no upper limit, so both lookups wrap it into the table.
 */
#include "SongVariant.h"

namespace roadgen {
namespace {

const SongVariant kLooks[kVariants] = {
    {"the scene's own hour", {1, 1, 1, 1}, {1, 1, 1, 1}},
    {"later and bluer", {0.78f, 0.86f, 1.12f, 1}, {0.85f, 0.9f, 1.1f, 1}},
    {"earlier and warmer", {1.14f, 0.94f, 0.78f, 1}, {1.1f, 0.95f, 0.82f, 1}},
    {"a green hour", {0.88f, 1.12f, 0.95f, 1}, {0.95f, 1.06f, 0.95f, 1}},
    {"a rose hour", {1.1f, 0.82f, 1.08f, 1}, {1.06f, 0.9f, 1.04f, 1}},
};

}  // namespace

// The second modulo handles negatives: -1 % 5 is -1, plus 5 gives 4.
const SongVariant& songVariant(int k) { return kLooks[((k % kVariants) + kVariants) % kVariants]; }

std::map<int, int> songVariants(const nlohmann::json& rows) {
    std::map<int, int> out;
    std::map<int, int> seen;  // scene -> songs met so far
    if (!rows.is_array()) return out;
    for (const nlohmann::json& row : rows) {
        if (!row.is_object()) continue;
        auto id = row.find("song_id");
        if (id == row.end() || !id->is_number_integer()) continue;
        auto sc = row.find("scene");
        int scene = sc != row.end() && sc->is_number_integer() ? sc->get<int>() : 1;
        // Counts start at 0, so songs in scenes 1, 1, 2 get 0, 1, 0. A repeated song_id takes the
        // later count.
        out[id->get<int>()] = seen[scene]++;
    }
    return out;
}

bw::Color lampColor(const Palette& p, int k) {
    switch (((k % kVariants) + kVariants) % kVariants) {
        case 0: return p.accent2;
        case 1: return p.roadLine;
        case 2: return p.accent;
        case 3: return bw::Color::lerp(p.accent2, p.roadLine, 0.5f);
        default: return bw::Color::lerp(p.accent, p.accent2, 0.5f);
    }
}

}  // namespace roadgen
