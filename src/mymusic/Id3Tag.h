// Title and artist from the tags of an MP3 file: ID3v2.3 / 2.4 (TIT2, TPE1)
// at the start, ID3v1 in the last 128 bytes as the fallback. Every size is
// read from the file, so each is checked against the bytes really there.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace bw {

struct Id3Text {
    std::string title;   // UTF-8, trimmed; empty when the tag has none
    std::string artist;  // UTF-8, trimmed; empty when the tag has none
};

class Id3Tag {
public:
    // Longest text kept from a tag; a longer one is cut on a character boundary.
    static constexpr size_t kMaxTextBytes = 120;

    // The whole length of the ID3v2 tag at the start of `bytes` (header, frames,
    // padding, footer), or 0 when there is none or its header is malformed.
    static size_t v2Length(std::string_view bytes);
    // Reads TIT2 and TPE1 of the ID3v2 tag at the start of `bytes`. Fields found
    // are set in `out`; false when there is no readable tag. A frame whose size
    // runs past the tag ends the reading, keeping what was read before it.
    static bool readV2(std::string_view bytes, Id3Text& out);
    // Reads the ID3v1 tag ending `bytes` (its last 128 bytes); false when there is none.
    static bool readV1(std::string_view bytes, Id3Text& out);
    // Both, the ID3v2 fields first and ID3v1 filling what is still empty.
    static Id3Text read(std::string_view bytes);

    // `text` in `encoding` (0 ISO-8859-1, 1 UTF-16 with BOM, 2 UTF-16BE, 3 UTF-8)
    // as UTF-8, up to its first terminator, trimmed and without control characters.
    static std::string decodeText(int encoding, std::string_view text);
};

}  // namespace bw
