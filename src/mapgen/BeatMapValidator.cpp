/*
 * Checks a beat map against the game's rules and returns the problems as sentences, an empty list
 * meaning none were found. Each element is first checked alone, then the sequence as a whole, and
 * last comes the fairness check. The single checks answer with an empty string for good or with
 * the end of a sentence, to which checkElement adds the element's label.
 */
#include "mapgen/BeatMapValidator.h"

#include <charconv>
#include <cmath>

#include "mapgen/BeatMapJson.h"
#include "mapgen/FairnessCheck.h"
#include "mapgen/Steering.h"

namespace bw::mapgen {

namespace {
// The parts of `text` between `sep` characters, empty parts kept.
std::vector<std::string> splitAt(std::string_view text, char sep) {
    // Starts with one empty part, so the result is never empty: "" gives one part and "a_" gives
    // "a" and "".
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == sep)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

std::optional<double> number(const std::string& s) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string must be used up, so "12ms" fails. from_chars also reads "inf" and "nan",
    // which the finiteness test turns away.
    if (s.empty() || ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool isInteger(const std::string& s) {
    auto v = number(s);
    // The spelling counts as well as the value: "4.0" and "1e2" are whole numbers but are refused.
    return v && std::floor(*v) == *v && s.find_first_of(".eE") == std::string::npos;
}

// The cast to unsigned char is needed because isalnum is undefined for negative values, which a
// plain char can hold.
bool isPlainWord(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Names the element by its own Index, even where that differs from its place in the map.
std::string label(const MapElement& e) {
    auto name = kindName(e.type);
    return "element " + std::to_string(e.index) + " (" +
           (name ? std::string(*name) : "Type " + std::to_string(e.type)) + " at " + BeatMapJson::number(e.timeMs) +
           " ms)";
}

bool usesLateralPosition(Kind k) {
    return k == Kind::Standard || k == Kind::Move || k == Kind::Jump || k == Kind::DaBaiChui || k == Kind::ShiZiJia ||
           k == Kind::Coin || k == Kind::DiCi || k == Kind::Star;
}

void checkElement(const MapElement& e, size_t position, std::vector<std::string>& out) {
    if (e.index != static_cast<int>(position))
        out.push_back(label(e) + ": Index should be " + std::to_string(position));
    if (!kindName(e.type)) {
        out.push_back(label(e) + ": unknown kind");
        // The remaining checks depend on the kind, so an unknown one ends here with a single
        // complaint.
        return;
    }
    Kind k = e.kind();
    if (std::string why = BeatMapValidator::checkOther(k, e.other); !why.empty())
        out.push_back(label(e) + ": Other " + why);
    if (std::string why = BeatMapValidator::checkRoadLight(e.roadLight); !why.empty())
        out.push_back(label(e) + ": roadLight " + why);
    if (usesLateralPosition(k) && std::abs(e.posX) > steering::kRange)
        out.push_back(label(e) + ": Pos_x is beyond the car's reach of ±4");
    // The slide's reach is added to the distance from the centre, so a position that passes the
    // check above can still fail this one.
    if (k == Kind::Move && std::abs(e.posX) + steering::kSlideReach > steering::kRange)
        out.push_back(label(e) + ": slides beyond the car's reach (|Pos_x| must be at most 2)");
    if ((k == Kind::Coin || k == Kind::Star || k == Kind::PingZhang) && (e.posY < 0 || e.posY > 2))
        out.push_back(label(e) + ": Pos_y must be 0 to 2");
}

void checkOrderAndCounts(const BeatMap& map, const ValidationOptions& o, std::vector<std::string>& out) {
    int stars = 0;
    bool airplane = false, portal = false;
    for (size_t i = 0; i < map.size(); ++i) {
        const MapElement& e = map[i];
        if (!std::isfinite(e.timeMs) || e.timeMs < 0) out.push_back(label(e) + ": Time must be 0 or later");
        if (i > 0 && e.timeMs < map[i - 1].timeMs)
            out.push_back(label(e) + ": Time is earlier than the element before");
        // Comparing with exactly 4 reports the surplus once, at the fourth star, and not again for
        // later ones.
        if (e.is(Kind::Star) && ++stars == 4) out.push_back(label(e) + ": a song shows at most three stars");
        if (isHazard(e.kind()) && e.timeMs < o.calmUntilMs)
            out.push_back(label(e) + ": no hazard may come before " + BeatMapJson::number(o.calmUntilMs) + " ms");
        if (e.is(Kind::Portal)) {
            // A second portal is reported but still brings the airplane back, so lasers after it
            // are not reported as well.
            if (portal) out.push_back(label(e) + ": a song has one portal");
            portal = airplane = true;
        }
        if (e.is(Kind::Laser)) {
            if (!airplane)
                out.push_back(label(e) + ": a laser cue needs the airplane (after the portal, before \"end\")");
            // The "end" cue itself needs the airplane; it takes it away only for the lasers that
            // follow.
            if (e.other && *e.other == "end") airplane = false;
        }
    }
    // A length of 0 or less turns this check off. With audio of 60000 ms, a last element at 59500
    // puts the finish at 60500 and is reported.
    if (o.audioLengthMs > 0 && !map.empty() && map.back().timeMs + 1000 > o.audioLengthMs)
        out.push_back("the finish (last element + 1 s) comes after the song's audio ends");
}
}  // namespace

std::string BeatMapValidator::checkOther(Kind k, const std::optional<std::string>& other) {
    // A missing Other is treated as an empty one, so kinds that need a value refuse both alike.
    const std::string s = other.value_or("");
    switch (k) {
        case Kind::Move:
        case Kind::ShiZiJia: return number(s) && *number(s) > 0 ? "" : "must be a duration in ms above 0";
        case Kind::Jump: return s == "L" || s == "M" || s == "R" ? "" : "must be L, M or R";
        case Kind::DaBaiChui: return number(s) && *number(s) > 0 ? "" : "must be a swing factor above 0";
        case Kind::LuoXuanRoad: return number(s) ? "" : "must be the spiral's end time in ms";
        case Kind::LuoXuanLine: {
            auto parts = splitAt(s, '_');
            return parts.size() == 2 && number(parts[0]) ? "" : "must be <end ms>_<side>";
        }
        case Kind::PingZhang: return isInteger(s) && *number(s) >= 1 ? "" : "must be a colour-scheme number from 1";
        case Kind::Tube: return isPlainWord(s) ? "" : "must be an animation suffix (letters, digits, _)";
        case Kind::RoadLine: return s == "0" || s == "1" ? "" : "must be 0 or 1";
        case Kind::Curve:
            return isInteger(s) && *number(s) >= 0 && *number(s) <= 4 ? "" : "must be a bend direction 0 to 4";
        case Kind::Laser: {
            if (s == "end") return "";
            auto parts = splitAt(s, '_');
            // The count is tested first, so the parts are indexed only when all three exist;
            // "car_L_wave" passes.
            bool ok = parts.size() == 3 && !parts[0].empty() && isPlainWord(parts[1]) && isPlainWord(parts[2]);
            if (ok && parts[1] != "L" && parts[1] != "M" && parts[1] != "R") ok = false;
            return ok ? "" : "must be \"end\" or <model>_<L|M|R>_<pattern>";
        }
        default: return s.empty() ? "" : "must be empty for this kind";
    }
}

std::string BeatMapValidator::checkRoadLight(const std::string& text) {
    if (text.empty()) return "";
    // "1-0-0-1&0-0.5-1-1" passes. The minus sign is itself the joiner, so "-1-0-0-1" splits into
    // five parts and is refused for its count.
    auto sides = splitAt(text, '&');
    if (sides.size() != 2) return "must be two colours joined by &";
    for (const std::string& side : sides) {
        auto parts = splitAt(side, '-');
        if (parts.size() != 4) return "colours must be four numbers joined by -";
        for (const std::string& p : parts)
            if (!number(p) || *number(p) < 0 || *number(p) > 1) return "colour parts must be 0 to 1";
    }
    return "";
}

std::vector<std::string> BeatMapValidator::validate(const BeatMap& map, const ValidationOptions& options) {
    std::vector<std::string> out;
    // Returns early because the later checks have nothing to look at.
    if (map.empty()) return {"the map has no elements"};
    for (size_t i = 0; i < map.size(); ++i) checkElement(map[i], i, out);
    checkOrderAndCounts(map, options, out);
    for (std::string& p : FairnessCheck::check(map)) out.push_back(std::move(p));
    return out;
}

std::vector<std::string> BeatMapValidator::validateText(std::string_view text, const ValidationOptions& options) {
    std::vector<std::string> problems;
    std::optional<BeatMap> map = BeatMapJson::read(text, problems);
    // Without a map the reading problems are the whole answer. Otherwise they come first, and the
    // rules are then applied to the elements as read, defaults included, so one bad field can be
    // reported twice.
    if (!map) return problems;
    for (std::string& p : validate(*map, options)) problems.push_back(std::move(p));
    return problems;
}

}  // namespace bw::mapgen
