// Songs that run through the same scene each get an hour of the day of their
// own: a tint of the sky, fog and road, a tint of the sun, and their own lamp
// colour, so no two songs look alike. The first song of a scene (in table order)
// sees the scene as its template shows it.
#pragma once
#include <map>

#include <nlohmann/json.hpp>

#include "Palette.h"

namespace roadgen {

struct SongVariant {
    const char* title;
    bw::Color tint;   // sky, fog and road
    bw::Color light;  // the sun
};

// How many distinct looks one scene can give its songs.
inline constexpr int kVariants = 5;

// Look `k` (0 = the scene's own; beyond the last it wraps round).
const SongVariant& songVariant(int k);
// The look of each song of the table (song_id -> index), counted per scene in table order.
std::map<int, int> songVariants(const nlohmann::json& rows);
// The colour of the lamps' heads along the road of look `k` in palette `p`.
bw::Color lampColor(const Palette& p, int k);

}  // namespace roadgen
