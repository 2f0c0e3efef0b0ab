// Whether the player owns one paint.
#pragma once
#include "profile/LocalRecord.h"

namespace bw {

struct LocalPaintData : LocalRecord<LocalPaintData, 2> {
    static constexpr const char* keyPrefix = "paint_";

    int32_t id = 0;
    int32_t isUnlock = 0;

    explicit LocalPaintData(int32_t id_) : id(id_) {}
    // The order here is the stored format and must match fromFields: an owned paint 7 is kept as
    // 7_1 under the key paint_7.
    std::vector<int32_t> toFields() const { return {id, isUnlock}; }
    static LocalPaintData fromFields(const std::vector<int32_t>& f) {
        LocalPaintData d(f[0]);
        d.isUnlock = f[1];
        return d;
    }
};

}  // namespace bw
