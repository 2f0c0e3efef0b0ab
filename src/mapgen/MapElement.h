// One element of a beat map as the game reads it: a time in milliseconds,
// a kind, a lateral and a vertical position and a kind-specific parameter.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw::mapgen {

enum class Kind : int {
    Standard = 1,
    Move = 2,
    Jump = 3,
    LuoXuanRoad = 4,
    GongDoor = 5,
    OpenDoor = 6,
    LuoXuanLine = 7,
    DaBaiChui = 8,
    ShiZiJia = 9,
    Coin = 10,
    DiCi = 11,
    PingZhang = 12,
    NiaoJu = 13,
    Star = 14,
    Tube = 15,
    RoadLine = 16,
    Police = 17,
    Curve = 18,
    Portal = 19,
    Laser = 20,
    Line = 100,
};

struct MapElement {
    int index = 0;
    double timeMs = 0;
    int type = 0;  // a Kind value; kept as read so unknown kinds can be reported
    double posX = 0;
    double posY = 0;
    std::optional<std::string> other;  // none is written as JSON null / left out
    std::string roadLight;

    Kind kind() const { return static_cast<Kind>(type); }
    bool is(Kind k) const { return type == static_cast<int>(k); }
};

using BeatMap = std::vector<MapElement>;

// The kind's name ("Standard", "DaBaiChui", ...), or none for a number that is no kind.
std::optional<std::string_view> kindName(int type);
// Hammers, crosses, spikes and lasers: the elements that cost a hit point.
bool isHazard(Kind kind);

}  // namespace bw::mapgen
