// Everything a shipped beat map must satisfy: times in ascending order, known
// kinds, well-formed parameters and positions, at most three stars, lasers
// only while the airplane is there, and a fair line through every row and
// past every hazard.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "mapgen/MapElement.h"

namespace bw::mapgen {

struct ValidationOptions {
    double calmUntilMs = 0;    // no hazard may come before this time
    double audioLengthMs = 0;  // when above 0: the song must last until the finish flag (last element + 1 s)
};

class BeatMapValidator {
public:
    // One line per problem, each naming the element; empty when the map is good.
    static std::vector<std::string> validate(const BeatMap& map, const ValidationOptions& options = {});
    // The same for a map's JSON text, including problems with the text itself.
    static std::vector<std::string> validateText(std::string_view text, const ValidationOptions& options = {});
    // Why `other` is not a valid parameter for `kind`, or "" when it is.
    static std::string checkOther(Kind kind, const std::optional<std::string>& other);
    // Why `text` is not a road-light pair "r-g-b-a&r-g-b-a" (each 0..1), or "" when it is (or is empty).
    static std::string checkRoadLight(const std::string& text);
};

}  // namespace bw::mapgen
