// A song's beat map as the road generator reads it: the elements in file
// order with their times in milliseconds (as in the file), read the way the
// game reads them (unknown properties ignored, wrong-typed ones left at their
// defaults).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace roadgen {

// Element kinds the road cares about (the map's "Type" numbers).
enum Kind : int {
    kLuoXuanRoad = 4,
    kGongDoor = 5,
    kOpenDoor = 6,
    kLuoXuanLine = 7,
    kPolice = 17,
    kCurve = 18,
    kPortal = 19,
    kLaser = 20,
};

struct MapElement {
    int index = 0;
    double timeMs = 0;
    int type = 0;
    double posX = 0, posY = 0;
    std::string other;
    bool isOpenDoorLeft = true;

    double seconds() const { return timeMs / 1000.0; }
    // The leading number of Other ("15000" or "15000_1"), in seconds; none when there is none.
    std::optional<double> otherSeconds() const;
};

struct BeatMap {
    std::vector<MapElement> elements;

    // The time the whole road stands for: the last element's time (file order) plus 1 s.
    double songAllTime() const;
    std::vector<const MapElement*> ofKind(int type) const;
};

// The map in `rows`; none (with `error` set) when it is not an array of elements or holds none.
std::optional<BeatMap> parseBeatMap(const nlohmann::json& rows, std::string* error);
// The map in the file; none (with `error` set) when it is missing or unreadable.
std::optional<BeatMap> readBeatMap(const std::string& file, std::string* error);

}  // namespace roadgen
