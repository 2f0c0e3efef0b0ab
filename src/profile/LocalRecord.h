// What every progress record shares: its store key (prefix + id) and its
// stored form (RecordText). T supplies keyPrefix, toFields() and fromFields().
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/RecordText.h"

namespace bw {

template <class T, size_t N>
struct LocalRecord {
    static constexpr size_t fieldCount = N;

    // The store key of the record with this id.
    static std::string keyOf(int id) { return std::string(T::keyPrefix) + std::to_string(id); }
    // The record's stored form, e.g. "1004_1_0_3_9800".
    std::string toStored() const { return RecordText::join(static_cast<const T&>(*this).toFields()); }
    // The record held by a stored form; none when it is not N decimal integers.
    static std::optional<T> fromStored(std::string_view text) {
        std::optional<std::vector<int32_t>> f = RecordText::split(text, N);
        if (!f) return std::nullopt;
        return T::fromFields(*f);
    }
};

}  // namespace bw
