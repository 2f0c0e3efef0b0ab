// The player's progress on one song.
#pragma once
#include "profile/LocalRecord.h"

namespace bw {

struct LocalSongData : LocalRecord<LocalSongData, 5> {
    // Song keys are the bare id, which is why no other store key may be a bare number.
    static constexpr const char* keyPrefix = "";

    int32_t id = 0;
    int32_t isUnlock = 0;
    int32_t isLike = 0;   // in the player's favourites
    int32_t starNum = 0;  // best stars earned
    int32_t bestScore = 0;

    explicit LocalSongData(int32_t id_) : id(id_) {}
    std::vector<int32_t> toFields() const { return {id, isUnlock, isLike, starNum, bestScore}; }
    static LocalSongData fromFields(const std::vector<int32_t>& f) {
        LocalSongData d(f[0]);
        d.isUnlock = f[1];
        d.isLike = f[2];
        d.starNum = f[3];
        d.bestScore = f[4];
        return d;
    }
};

}  // namespace bw
