// The stored form of a progress record: its integer fields in order, in
// decimal, joined by "_".
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class RecordText {
public:
    // The fields of `text` when it is exactly `count` decimal 32-bit integers
    // (optional '-', digits only) joined by "_"; none otherwise.
    static std::optional<std::vector<int32_t>> split(std::string_view text, size_t count);
    // The fields in decimal joined by "_".
    static std::string join(const std::vector<int32_t>& fields);
};

}  // namespace bw
