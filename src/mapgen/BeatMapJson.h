// Beat maps as JSON text: a JSON array of element objects with the fields
// Index, Time (ms), Type, Pos_x, Pos_y and, where used, Other and roadLight.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mapgen/MapElement.h"

namespace bw::mapgen {

class BeatMapJson {
public:
    // The map's text, one element a line.
    static std::string write(const BeatMap& map);
    // The elements of `text`; fields of the wrong JSON type or out-of-range
    // numbers are listed in `problems` (with the element's position) and the
    // element keeps the field's default. None when the text is not a JSON array.
    static std::optional<BeatMap> read(std::string_view text, std::vector<std::string>& problems);
    // A number as the map writes it: no exponent, no trailing zeros.
    static std::string number(double value);
};

}  // namespace bw::mapgen
