// Today's record of one battle-pass song, stored as text: song id, "_",
// played flag ("0" or "1"), "_", experience earned.
#pragma once
#include <optional>
#include <string>

namespace bw {

struct PassSongRecord {
    int songId = 0;
    bool played = false;
    int exp = 0;

    // The record in `text`; none when it is empty or not three such fields.
    static std::optional<PassSongRecord> parse(const std::string& text);
    std::string toText() const;
};

}  // namespace bw
