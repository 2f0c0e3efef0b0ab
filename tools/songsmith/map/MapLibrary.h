// The tool plans and checks its maps with the game's map library; within the
// tool its names are the tool's own.
#pragma once
#include "mapgen/BeatMapJson.h"
#include "mapgen/BeatMapValidator.h"
#include "mapgen/FairnessCheck.h"
#include "mapgen/MapElement.h"
#include "mapgen/MapGenerator.h"

namespace songsmith {
using namespace bw::mapgen;
}  // namespace songsmith
