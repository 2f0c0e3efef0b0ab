// The kinds of beat-map element, as the map's "Type" numbers them: the same
// kinds the map planner writes, so the game reads what it plans.
#pragma once
#include <string>

#include "mapgen/MapElement.h"

namespace bw {

using BlockType = mapgen::Kind;

// The kind's own name ("Standard", "Move", ...); a number no kind has reads as that number.
inline std::string blockTypeName(BlockType type) {
    auto name = mapgen::kindName(static_cast<int>(type));
    return name ? std::string(*name) : std::to_string(static_cast<int>(type));
}

// Blocks are the kinds that form rows and are judged.
inline bool isRowBlock(BlockType type) { return type == BlockType::Standard || type == BlockType::Move; }

}  // namespace bw
