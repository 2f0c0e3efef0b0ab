/*
 * Looks up an element type's name in a fixed table and tells the harmful kinds from the rest.
 */
#include "mapgen/MapElement.h"

#include <utility>

namespace bw::mapgen {

std::optional<std::string_view> kindName(int type) {
    // Repeats the values of Kind, so a new kind needs an entry here too, or it counts as unknown.
    static constexpr std::pair<int, std::string_view> kNames[] = {
        {1, "Standard"},    {2, "Move"},      {3, "Jump"},     {4, "LuoXuanRoad"}, {5, "GongDoor"}, {6, "OpenDoor"},
        {7, "LuoXuanLine"}, {8, "DaBaiChui"}, {9, "ShiZiJia"}, {10, "Coin"},       {11, "DiCi"},    {12, "PingZhang"},
        {13, "NiaoJu"},     {14, "Star"},     {15, "Tube"},    {16, "RoadLine"},   {17, "Police"},  {18, "Curve"},
        {19, "Portal"},     {20, "Laser"},    {100, "Line"},
    };
    for (auto [value, name] : kNames)
        if (value == type) return name;
    return std::nullopt;
}

// Goes by kind alone, so a laser whose parameter is "end" counts as well.
bool isHazard(Kind kind) {
    return kind == Kind::DaBaiChui || kind == Kind::ShiZiJia || kind == Kind::DiCi || kind == Kind::Laser;
}

}  // namespace bw::mapgen
