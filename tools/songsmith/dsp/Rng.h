// The tool's random source is the map library's, so a song's renders and its
// map draw from the same deterministic streams.
#pragma once
#include "mapgen/Rng.h"

namespace songsmith {
using bw::mapgen::Rng;
}  // namespace songsmith
