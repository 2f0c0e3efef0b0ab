// The one reading of a song's best stars, for every screen that shows or adds
// them (home top bar, car setup, settlement, star milestones). A stored count
// the game could never have written reads as the nearest possible one, 0..3; a
// record whose text is not numbers is rebuilt at load with none (ProfileLoader).
#pragma once
#include <deque>

#include "profile/LocalSongData.h"

namespace bw {

class SongStars {
public:
    static constexpr int kMaxStars = 3;
    // The record's best stars, 0..3.
    static int of(const LocalSongData& song);
    // Sum of the best stars over the records.
    static int total(const std::deque<LocalSongData>& songs);
};

}  // namespace bw
