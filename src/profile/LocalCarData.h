// The player's progress on one car and what it has equipped.
#pragma once
#include "profile/LocalRecord.h"

namespace bw {

struct LocalCarData : LocalRecord<LocalCarData, 5> {
    static constexpr const char* keyPrefix = "car_";

    int32_t id = 0;
    int32_t isUnlock = 0;
    int32_t paint = 1;  // equipped paint id
    int32_t sticker = 1;
    int32_t wheel = 1;

    explicit LocalCarData(int32_t id_) : id(id_) {}
    std::vector<int32_t> toFields() const { return {id, isUnlock, paint, sticker, wheel}; }
    static LocalCarData fromFields(const std::vector<int32_t>& f) {
        LocalCarData d(f[0]);
        d.isUnlock = f[1];
        d.paint = f[2];
        d.sticker = f[3];
        d.wheel = f[4];
        return d;
    }
};

}  // namespace bw
