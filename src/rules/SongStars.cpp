/*
 * Clamps each stored star count to 0..3 before adding, so a damaged 7 counts as 3.
 */
#include "rules/SongStars.h"

#include <algorithm>

namespace bw {

int SongStars::of(const LocalSongData& song) { return std::clamp(song.starNum, 0, kMaxStars); }

int SongStars::total(const std::deque<LocalSongData>& songs) {
    int sum = 0;
    for (const LocalSongData& s : songs) sum += of(s);
    return sum;
}

}  // namespace bw
