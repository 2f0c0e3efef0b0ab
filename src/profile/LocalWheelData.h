// Whether the player owns one wheel.
#pragma once
#include "profile/LocalRecord.h"

namespace bw {

struct LocalWheelData : LocalRecord<LocalWheelData, 2> {
    static constexpr const char* keyPrefix = "wheel_";

    int32_t id = 0;
    // RecordList::isUnlock counts only the value 1 as owned; any other stored integer reads as
    // locked, and a new record starts at 0.
    int32_t isUnlock = 0;

    explicit LocalWheelData(int32_t id_) : id(id_) {}
    std::vector<int32_t> toFields() const { return {id, isUnlock}; }
    static LocalWheelData fromFields(const std::vector<int32_t>& f) {
        LocalWheelData d(f[0]);
        d.isUnlock = f[1];
        return d;
    }
};

}  // namespace bw
