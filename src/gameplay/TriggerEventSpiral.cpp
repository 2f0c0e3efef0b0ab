/*
 * Scans the song's elements in map order and returns the first spiral that matches by Index, or by
 * Time when Index is negative.
 */
#include "gameplay/TriggerEventSpiral.h"

#include <cmath>

#include "gameplay/BlockType.h"

namespace bw {

std::shared_ptr<SongData> TriggerEventSpiral::find(const SongDataList& elements) const {
    for (const auto& e : elements) {
        if (!e || e->Type != static_cast<int>(BlockType::LuoXuanRoad)) continue;
        // Element times are in seconds and Time in milliseconds, so 34.5 becomes 34500 before
        // comparing; the half-millisecond tolerance absorbs float rounding. With both fields at -1
        // nothing matches.
        bool named = Index >= 0 ? e->Index == Index : Time >= 0 && std::fabs(e->Time * 1000.0f - Time) < 0.5f;
        if (named) return e;
    }
    return nullptr;
}

}  // namespace bw
