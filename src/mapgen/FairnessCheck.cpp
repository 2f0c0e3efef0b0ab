/*
 * Groups a map's elements into moments by time, then follows the set of lateral positions the car
 * could be in from one moment to the next. Between moments the set grows by what the car can steer
 * in the gap; at each moment it is cut down to the positions that hit, collect and avoid what they
 * must. An empty set means no steering works, and is reported. The walk is repeated for each spawn
 * lead, because sliding blocks arrive at different places.
 */
#include "mapgen/FairnessCheck.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "mapgen/ReachSet.h"
#include "mapgen/Steering.h"

namespace bw::mapgen {

namespace {
using namespace steering;

// Everything that holds at one moment of the song.
struct Moment {
    std::vector<double> rowBlocks;  // any one of these must be smashed
    std::vector<double> pickups;    // each of these must be collected
    std::vector<double> hazards;    // all of these must be avoided
    int index = -1;                 // first element behind the moment, for messages
};

// The whole text must be a number: "750" is read, "750ms" gives none.
std::optional<double> numberIn(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    double v = 0;
    auto [p, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (ec != std::errc() || p != text->data() + text->size()) return std::nullopt;
    return v;
}

// Takes the part after the first underscore up to the second, or to the end if there is no second:
// "1_L_2" gives L. "end" has no underscore and gives none.
std::optional<double> laserLane(const std::string& other) {
    size_t a = other.find('_');
    if (a == std::string::npos) return std::nullopt;
    size_t b = other.find('_', a + 1);
    std::string lane = other.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    if (lane == "L") return -kLaneOffset;
    if (lane == "M") return 0.0;
    if (lane == "R") return kLaneOffset;
    return std::nullopt;
}

std::map<double, Moment> momentsOf(const BeatMap& map, double lead) {
    std::map<double, Moment> moments;
    auto at = [&](double ms, int index) -> Moment& {
        // Elements share a moment only if their times are exactly equal. The first to arrive gives
        // the moment its index, and the ordered map keeps moments ascending even when a laser's
        // later samples fall among following elements.
        Moment& m = moments[ms];
        if (m.index < 0) m.index = index;
        return m;
    };
    // Follows map order, so a portal has to stand before the lasers it brings; at equal times
    // MapGenerator's sort sees to that.
    bool airplane = false;
    for (const MapElement& e : map) {
        Kind k = e.kind();
        if (k == Kind::Standard)
            at(e.timeMs, e.index).rowBlocks.push_back(e.posX);
        else if (k == Kind::Move) {
            // A missing or unreadable slide time counts as 0, which leaves the block at its
            // centre. A block cannot have slid for longer than the song has run: with a lead of 2
            // s, one at 500 ms has slid 0.5 s.
            double d = numberIn(e.other).value_or(0);
            double elapsed = std::min(lead, e.timeMs / 1000.0);
            at(e.timeMs, e.index).rowBlocks.push_back(e.posX + (d > 0 ? FairnessCheck::slideOffset(d, elapsed) : 0));
        } else if (k == Kind::Coin || k == Kind::Star)
            at(e.timeMs, e.index).pickups.push_back(e.posX);
        else if (k == Kind::DaBaiChui || k == Kind::ShiZiJia || k == Kind::DiCi)
            at(e.timeMs, e.index).hazards.push_back(e.posX);
        else if (k == Kind::Portal)
            airplane = true;
        else if (k == Kind::Laser && e.other) {
            // A laser blocks its lane for a while, so it is entered as a hazard every 100 ms from
            // its start; the small tolerance keeps the last sample in. Lasers outside the
            // airplane's stay are ignored.
            if (*e.other == "end")
                airplane = false;
            else if (auto lane = laserLane(*e.other); lane && airplane)
                for (double t = 0; t <= kLaserLiveMs + 1e-9; t += 100.0)
                    at(e.timeMs + t, e.index).hazards.push_back(*lane);
        }
    }
    return moments;
}

std::string where(const Moment& m, double ms) {
    return "element " + std::to_string(m.index) + " at " + std::to_string(static_cast<long long>(std::lround(ms))) +
           " ms";
}
}  // namespace

// A triangle wave with a period of twice the slide time. For 1500 ms the block is at +kSlideReach
// after 0.75 s, at the centre after 1.5 s, at -kSlideReach after 2.25 s and back after 3 s. The
// duration must be above 0, which momentsOf checks before calling.
double FairnessCheck::slideOffset(double durationMs, double elapsed) {
    double d = durationMs / 1000.0;
    double phase = std::fmod(std::max(0.0, elapsed), 2.0 * d);
    if (phase < d / 2) return kSlideReach * phase / (d / 2);
    if (phase < 1.5 * d) return kSlideReach - 2 * kSlideReach * (phase - d / 2) / d;
    return -kSlideReach + kSlideReach * (phase - 1.5 * d) / (d / 2);
}

std::vector<std::string> FairnessCheck::check(const BeatMap& map) {
    std::vector<std::string> problems;
    for (double lead : kSpawnLeads) {
        ReachSet reach = ReachSet::point(0);
        double previous = 0;
        for (const auto& [ms, m] : momentsOf(map, lead)) {
            // The gap is in milliseconds and the speed per second, hence the division. The car
            // starts at 0 at song time 0.
            reach.expand(kMaxSpeed * (ms - previous) / 1000.0);
            previous = ms;
            ReachSet allowed = ReachSet::full();
            if (!m.hazards.empty()) {
                ReachSet free = ReachSet::avoiding(m.hazards, kHazardClearance);
                // Hazard positions do not depend on the lead, so this is reported in the first
                // pass only.
                if (lead == kSpawnLeads[0] && free.widest() < kLaneWidth)
                    problems.push_back(where(m, ms) + ": the hazards leave no free lane");
                allowed.intersect(free);
            }
            if (!m.rowBlocks.empty()) allowed.intersect(ReachSet::around(m.rowBlocks, kHitReach));
            // Each pickup narrows the set further, unlike a row, where one block is enough; coins
            // too far apart at one moment therefore leave nothing.
            for (double x : m.pickups) allowed.intersect(ReachSet::around({x}, kHitReach));
            reach.intersect(allowed);
            if (reach.empty()) {
                problems.push_back(where(m, ms) +
                                   ": cannot be reached in time while missing every hazard (spawn lead " +
                                   std::to_string(lead).substr(0, 3) + " s)");
                // Carry on from wherever the moment allows, so later problems are found too.
                reach = allowed.empty() ? ReachSet::full() : allowed;
            }
        }
    }
    return problems;
}

}  // namespace bw::mapgen
