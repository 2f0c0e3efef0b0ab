// Whether the player owns one sticker.
#pragma once
#include "profile/LocalRecord.h"

namespace bw {

struct LocalStickerData : LocalRecord<LocalStickerData, 2> {
    static constexpr const char* keyPrefix = "sticker_";

    int32_t id = 0;
    int32_t isUnlock = 0;

    explicit LocalStickerData(int32_t id_) : id(id_) {}
    std::vector<int32_t> toFields() const { return {id, isUnlock}; }
    // Relies on fromStored, which calls this only with exactly two fields, so both indexes exist;
    // their order must be the one toFields writes.
    static LocalStickerData fromFields(const std::vector<int32_t>& f) {
        LocalStickerData d(f[0]);
        d.isUnlock = f[1];
        return d;
    }
};

}  // namespace bw
