/*
 * Feeds hand-written map texts to BeatMapValidator and checks the problems it reports. el writes
 * the fields of one element and mapOf joins such bodies into a numbered JSON array, which
 * validateText reads with optional limits for the calm opening and the audio length. One test
 * expects no problem from a map that mixes many kinds. The parameterised test runs once for each
 * BadMap in the table and looks for a telling piece of the expected message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/MapLibrary.h"

namespace songsmith {
namespace {

// A map's text from element bodies (without Index, which is added in order).
std::string mapOf(const std::vector<std::string>& bodies) {
    // Index is the position in the list, so bodies must not carry their own. Two bodies A and B
    // become [{"Index":0,A},{"Index":1,B}].
    std::string s = "[";
    for (size_t i = 0; i < bodies.size(); ++i)
        s += (i ? ",{" : "{") + std::string("\"Index\":") + std::to_string(i) + "," + bodies[i] + "}";
    return s + "]";
}

// Builds one body without braces, so a caller can append further fields after a comma.
// std::to_string writes a double with six decimals, so 1000 becomes 1000.000000, still a JSON
// number. With a null other the Other field is left out altogether, which differs from an empty
// string. Pos_y is fixed at 0; a case that needs another height writes its body by hand.
std::string el(double ms, int type, double x = 0, const char* other = nullptr) {
    std::string s = "\"Time\":" + std::to_string(ms) + ",\"Type\":" + std::to_string(type) +
                    ",\"Pos_x\":" + std::to_string(x) + ",\"Pos_y\":0";
    if (other) s += std::string(",\"Other\":\"") + other + "\"";
    return s;
}

// Gives an empty string exactly when the list is empty, so comparing with "" both checks for no
// problems and prints any there are.
std::string joined(const std::vector<std::string>& problems) {
    std::string s;
    for (const std::string& p : problems) s += p + "\n";
    return s;
}

TEST(SongsmithValidator, AcceptsAMapUsingEveryKindWell) {
    // Times may repeat but must not go back. The lasers at 7000 and 8000 need the element of type
    // 19 at 6000 before them, and the three elements of type 14 are the most a map may have.
    std::string text = mapOf({
        el(1000, 1, 0) + ",\"roadLight\":\"1-0-0-1&0-0-1-1\"",
        el(1250, 10, 0),
        el(1500, 1, 2.5),
        el(1500, 1, -2.5),
        el(3000, 2, 0, "1500"),
        el(4000, 3, 0, "L"),
        el(5000, 12, 0, "2"),
        el(5000, 16, 0, "1"),
        el(5000, 18, 0, "4"),
        el(5000, 15, 0, "drop"),
        el(5000, 17),
        el(6000, 19),
        el(7000, 20, 0, "1_L_2"),
        el(7200, 1, 2.5),
        el(8000, 20, 0, "end"),
        el(9000, 8, -2.5, "1.5"),
        el(9000, 1, 2.5),
        el(10000, 9, 0, "800"),
        el(10000, 1, 2.5),
        el(11000, 11, 2.5),
        el(11000, 14, -2.5),
        el(12000, 14, 0),
        el(13000, 14, 2.5),
        el(14000, 4, 0, "16000"),
        el(14000, 7, 0, "16000_1"),
        el(15000, 1, 0),
    });
    // The calm limit is 0 and the audio ends at 17000 ms, which leaves two seconds after the last
    // block at 15000.
    EXPECT_EQ(joined(BeatMapValidator::validateText(text, {0, 17000})), "");
}

struct BadMap {
    const char* name;
    std::string text;
    const char* problem;  // part of one reported problem
    // Cases that give no options run with the defaults; only those about the calm opening and the
    // audio end set them.
    ValidationOptions options = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadMap's namespace;
// failures then show the case name instead of raw bytes.
void PrintTo(const BadMap& m, std::ostream* os) { *os << m.name; }

class SongsmithValidatorRejects : public ::testing::TestWithParam<BadMap> {};

TEST_P(SongsmithValidatorRejects, ReportsTheFault) {
    std::vector<std::string> problems = BeatMapValidator::validateText(GetParam().text, GetParam().options);
    // A substring match: other problems may be reported beside the expected one, and rewording a
    // validator message means updating the table.
    EXPECT_NE(joined(problems).find(GetParam().problem), std::string::npos) << joined(problems);
}

// A plain block in the middle at 1000 ms, put first in many cases so that the faulty element is
// not also the map's opening one.
const std::string kRow = el(1000, 1, 0);

// Each entry breaks one rule, with numbers chosen to cross it clearly: TooFastAcross asks for 5
// units in 100 ms, NoFreeLane fills -2.5, 0 and 2.5 at the same time, and SlidesOffTheRoad swings
// 2 units out from 2.5, to 4.5. In FinishAfterTheAudio the last block at 60000 is still inside the
// audio of 60500 ms; it is the finish after it that falls outside. The lambda turns each name into
// part of a test name, so names must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SongsmithValidatorRejects,
    ::testing::Values(
        BadMap{"TimeGoesBack", mapOf({el(2000, 1), el(1000, 1)}), "earlier than the element before"},
        BadMap{"UnknownKind", mapOf({kRow, el(1500, 42)}), "unknown kind"},
        BadMap{"JumpSide", mapOf({kRow, el(1500, 3, 0, "X")}), "must be L, M or R"},
        BadMap{"MoveWithoutDuration", mapOf({kRow, el(5000, 2, 0, "0")}), "duration in ms above 0"},
        BadMap{"BlockWithParameter", mapOf({el(1000, 1, 0, "5")}), "must be empty for this kind"},
        BadMap{"GlassSchemeZero", mapOf({kRow, el(1500, 12, 0, "0")}), "colour-scheme number"},
        BadMap{"GlassSchemeFraction", mapOf({kRow, el(1500, 12, 0, "1.5")}), "colour-scheme number"},
        BadMap{"RoadLineState", mapOf({kRow, el(1500, 16, 0, "2")}), "must be 0 or 1"},
        BadMap{"CurveDirection", mapOf({kRow, el(1500, 18, 0, "5")}), "bend direction 0 to 4"},
        BadMap{"HammerFactor", mapOf({kRow, el(3000, 8, 2.5, "-1")}), "swing factor above 0"},
        BadMap{"LaserShape", mapOf({kRow, el(1500, 19), el(2000, 20, 0, "1_2")}), "must be \"end\" or"},
        BadMap{"LaserWithoutPortal", mapOf({kRow, el(2000, 20, 0, "1_L_1")}), "needs the airplane"},
        BadMap{"LaserAfterEnd", mapOf({el(1500, 19), el(2000, 20, 0, "end"), el(2500, 20, 0, "1_R_1")}),
               "needs the airplane"},
        BadMap{"FourStars", mapOf({el(1000, 14), el(2000, 14), el(3000, 14), el(4000, 14)}), "at most three stars"},
        BadMap{"RoadLightShape", mapOf({el(1000, 1) + ",\"roadLight\":\"1-0-0&0-0-1-1\""}), "four numbers"},
        BadMap{"RoadLightRange", mapOf({el(1000, 1) + ",\"roadLight\":\"1-0-0-2&0-0-1-1\""}), "must be 0 to 1"},
        BadMap{"IndexOutOfStep", "[{\"Index\":3," + kRow + "}]", "Index should be 0"},
        BadMap{"OffTheRoad", mapOf({el(3000, 1, 5)}), "beyond the car's reach"},
        BadMap{"SlidesOffTheRoad", mapOf({el(5000, 2, 2.5, "1500")}), "slides beyond"},
        BadMap{"CoinTooHigh", mapOf({"\"Time\":3000,\"Type\":10,\"Pos_y\":5"}), "Pos_y must be 0 to 2"},
        BadMap{"TooFastAcross", mapOf({el(1000, 1, -2.5), el(1100, 1, 2.5)}), "cannot be reached"},
        BadMap{"FarFromTheStart", mapOf({el(100, 1, 4)}), "cannot be reached"},
        BadMap{"NoFreeLane", mapOf({kRow, el(3000, 11, -2.5), el(3000, 11, 0), el(3000, 11, 2.5)}),
               "leave no free lane"},
        BadMap{"HazardOnTheOnlyBlock", mapOf({el(3000, 1, 0), el(3000, 8, 0, "2")}), "cannot be reached"},
        BadMap{"CoinAwayFromItsRow", mapOf({el(3000, 1, -2.5), el(3000, 10, 2.5)}), "cannot be reached"},
        BadMap{"BlockInTheLaserBeam",
               mapOf({el(1000, 19), el(3000, 20, 0, "1_M_1"), el(3300, 1, 0), el(5000, 20, 0, "end")}),
               "cannot be reached"},
        // Slide 3000: after 1.5 s the block is 2 to the right; after 3 s it is back in the middle.
        BadMap{"SlideAtLowGraphics", mapOf({el(5000, 2, 0, "3000"), el(5100, 1, -2.5)}), "spawn lead 1.5"},
        BadMap{"HazardDuringTheCalm", mapOf({kRow, el(3000, 11, 2.5)}), "no hazard may come before", {20000, 0}},
        BadMap{"FinishAfterTheAudio", mapOf({el(1000, 1), el(60000, 1)}), "after the song's audio ends", {0, 60500}},
        BadMap{"MissingTime", "[{\"Index\":0,\"Type\":1}]", "Time is missing"},
        BadMap{"TimeAsText", "[{\"Index\":0,\"Time\":\"1000\",\"Type\":1}]", "Time is not a number"},
        BadMap{"TypeFraction", "[{\"Index\":0,\"Time\":1000,\"Type\":1.5}]", "Type is not a whole number"},
        BadMap{"NotAList", "{\"Index\":0}", "not a JSON array"}, BadMap{"NotJson", "[{\"Index\":0,]", "not JSON"},
        BadMap{"Empty", "[]", "no elements"}),
    [](const ::testing::TestParamInfo<BadMap>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace songsmith
