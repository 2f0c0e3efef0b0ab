/*
 * Reads the title and artist from the ID3 tags in a file's bytes and returns them as UTF-8. read()
 * takes the v2 tag at the start and the v1 tag at the end, and uses v1 only for fields v2 left
 * empty. Both readers pass their text through decodeText(), where an empty result means there is
 * nothing usable. The byte helpers do not check bounds, so callers must test lengths first.
 */
#include "mymusic/Id3Tag.h"

#include <algorithm>
#include <cstdint>

namespace bw {
namespace {

// The tag header, a frame header and the optional footer are all this long.
constexpr size_t kHeader = 10;
constexpr size_t kV1Size = 128;

// char may be signed, so bytes are made unsigned before they are compared or shifted.
uint8_t byteAt(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }

// A 28-bit size written 7 bits a byte; false when a byte has its top bit set.
bool synchsafe(std::string_view s, size_t at, uint32_t& out) {
    out = 0;
    for (size_t i = 0; i < 4; ++i) {
        uint8_t b = byteAt(s, at + i);
        if (b & 0x80) return false;
        // The bytes 00 00 02 01 give 2 * 128 + 1 = 257, where bigEndian() would read 513.
        out = (out << 7) | b;
    }
    return true;
}

uint32_t bigEndian(std::string_view s, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | byteAt(s, at + i);
    return v;
}

// Undoes the unsynchronisation scheme: every 0xFF 0x00 pair stands for 0xFF.
std::string resync(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        out.push_back(s[i]);
        // Only the one zero after 0xFF goes: FF 00 00 becomes FF 00.
        if (byteAt(s, i) == 0xFF && i + 1 < s.size() && s[i + 1] == '\0') ++i;
    }
    return out;
}

// Expects a code point up to 0x10FFFF that is no surrogate; the decoders replace others first.
// U+00E9 becomes C3 A9.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

constexpr uint32_t kReplacement = 0xFFFD;

std::string fromLatin1(std::string_view s) {
    std::string out;
    for (char c : s) {
        // Fixed-width v1 fields are padded with zeros, so the text ends at the first one.
        if (c == '\0') break;
        appendUtf8(out, static_cast<uint8_t>(c));
    }
    return out;
}

std::string fromUtf16(std::string_view s, bool bigEndianOrder) {
    std::string out;
    size_t i = 0;
    auto unit = [&](size_t at) -> uint32_t {
        uint8_t a = byteAt(s, at), b = byteAt(s, at + 1);
        return bigEndianOrder ? (a << 8 | b) : (b << 8 | a);
    };
    // Needs two bytes for a unit, so an odd byte at the end is ignored.
    while (i + 1 < s.size()) {
        uint32_t u = unit(i);
        i += 2;
        if (u == 0) break;
        if (u >= 0xD800 && u < 0xDC00) {
            if (i + 1 < s.size()) {
                uint32_t low = unit(i);
                if (low >= 0xDC00 && low < 0xE000) {
                    i += 2;
                    // Joins a surrogate pair, 10 bits from each half: D83D DE00 gives 0x10000 +
                    // 0xF400 + 0x200 = U+1F600.
                    appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
            }
            // A high half without its partner; the unit after it has not been consumed and is
            // decoded by itself next.
            appendUtf8(out, kReplacement);
        } else if (u >= 0xDC00 && u < 0xE000) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

// Valid UTF-8 up to the first terminator; a broken sequence becomes U+FFFD.
std::string fromUtf8(std::string_view s) {
    std::string out;
    size_t i = 0;
    while (i < s.size() && s[i] != '\0') {
        uint8_t b = byteAt(s, i);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a character.
        int more = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        bool ok = more >= 0 && i + static_cast<size_t>(more) < s.size();
        uint32_t cp = 0;
        if (ok) {
            static constexpr uint8_t kLead[] = {0x7F, 0x1F, 0x0F, 0x07};
            // The smallest code point each length may carry, which rejects overlong forms: C0 80
            // decodes to 0, below 0x80.
            static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
            cp = b & kLead[more];
            for (int k = 1; ok && k <= more; ++k) {
                uint8_t c = byteAt(s, i + k);
                if ((c & 0xC0) != 0x80) ok = false;
                cp = (cp << 6) | (c & 0x3F);
            }
            ok = ok && cp >= kMin[more] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp < 0xE000);
        }
        if (!ok) {
            appendUtf8(out, kReplacement);
            // Skips just the one byte, so a good character after a broken lead survives: E2 41
            // becomes U+FFFD and "A".
            ++i;
            continue;
        }
        out.append(s.substr(i, static_cast<size_t>(more) + 1));
        i += static_cast<size_t>(more) + 1;
    }
    return out;
}

// Control characters out, white space at both ends off, the length capped on a character boundary.
std::string tidy(const std::string& s) {
    std::string out;
    for (char c : s) {
        uint8_t b = static_cast<uint8_t>(c);
        // Testing single bytes is fine in UTF-8, since the bytes of multi-byte characters are all
        // 0x80 or above.
        if (b < 0x20 || b == 0x7F) continue;
        out.push_back(c);
    }
    size_t a = out.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    size_t e = out.find_last_not_of(' ');
    out = out.substr(a, e - a + 1);
    if (out.size() > Id3Tag::kMaxTextBytes) {
        // Moves back while the first byte to be cut off is a continuation byte, so a character
        // that straddles the limit is dropped whole.
        size_t cut = Id3Tag::kMaxTextBytes;
        while (cut > 0 && (static_cast<uint8_t>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    return out;
}

bool frameIdChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

// The encoding is the number stored in a text frame's first byte; an unknown one gives an empty
// string, which callers treat as no text.
std::string Id3Tag::decodeText(int encoding, std::string_view text) {
    switch (encoding) {
        case 0: return tidy(fromLatin1(text));
        case 1: {
            if (text.size() >= 2 && byteAt(text, 0) == 0xFF && byteAt(text, 1) == 0xFE)
                return tidy(fromUtf16(text.substr(2), false));
            if (text.size() >= 2 && byteAt(text, 0) == 0xFE && byteAt(text, 1) == 0xFF)
                return tidy(fromUtf16(text.substr(2), true));
            return tidy(fromUtf16(text, false));  // no BOM: little-endian, as most writers use
        }
        case 2: return tidy(fromUtf16(text, true));
        case 3: return tidy(fromUtf8(text));
        default: return "";
    }
}

// Length of the whole v2 tag, or 0 when there is none. The stored size leaves out header and
// footer, so 257 means 267 bytes, or 277 with a footer. The result can exceed the bytes given.
size_t Id3Tag::v2Length(std::string_view bytes) {
    if (bytes.size() < kHeader || bytes.substr(0, 3) != "ID3") return 0;
    uint8_t major = byteAt(bytes, 3);
    if (major < 2 || major > 4 || byteAt(bytes, 4) == 0xFF) return 0;
    uint32_t size = 0;
    if (!synchsafe(bytes, 6, size)) return 0;
    bool footer = major == 4 && (byteAt(bytes, 5) & 0x10);
    return kHeader + size + (footer ? kHeader : 0);
}

bool Id3Tag::readV2(std::string_view bytes, Id3Text& out) {
    const size_t whole = v2Length(bytes);
    if (whole == 0) return false;
    const uint8_t major = byteAt(bytes, 3);
    if (major != 3 && major != 4) return false;  // 2.2 has three-letter frames and is not read
    const uint8_t flags = byteAt(bytes, 5);
    uint32_t size = 0;
    // The result needs no test, as v2Length() has already accepted these four bytes.
    synchsafe(bytes, 6, size);
    // A tag claiming more than the file holds is read as far as the file goes.
    std::string_view body = bytes.substr(kHeader, std::min<size_t>(size, bytes.size() - kHeader));
    std::string unsynced;
    // Version 2.3 applies the scheme to the whole body, so it must be undone before any size or
    // offset is read; 2.4 marks it per frame below. body then points into unsynced, which has to
    // outlive the loop.
    if (major == 3 && (flags & 0x80)) {
        unsynced = resync(body);
        body = unsynced;
    }
    size_t pos = 0;
    if (flags & 0x40) {  // extended header
        if (body.size() < 4) return false;
        uint32_t ext = 0;
        // The 2.4 size is synchsafe and counts itself, while the 2.3 size leaves out its own four
        // bytes: a stored 6 means 10 to skip.
        if (major == 4) {
            if (!synchsafe(body, 0, ext) || ext < 6) return false;
        } else {
            ext = bigEndian(body, 0) + 4;
        }
        if (ext > body.size()) return false;
        pos = ext;
    }
    bool any = false;
    while (pos + kHeader <= body.size()) {
        std::string_view id = body.substr(pos, 4);
        if (!frameIdChar(id[0]) || !frameIdChar(id[1]) || !frameIdChar(id[2]) || !frameIdChar(id[3]))
            break;  // padding, or the frames went wrong
        uint32_t frameSize = 0;
        if (major == 4) {
            if (!synchsafe(body, pos + 4, frameSize)) break;
        } else {
            frameSize = bigEndian(body, pos + 4);
        }
        const uint8_t format = byteAt(body, pos + 9);
        pos += kHeader;
        // Subtracting from the remaining length, rather than adding to pos, cannot overflow.
        if (frameSize > body.size() - pos) break;  // runs past the tag: nothing after it can be trusted
        std::string_view data = body.substr(pos, frameSize);
        // Moved on before the checks below, so each continue lands on the next frame.
        pos += frameSize;
        const bool title = id == "TIT2", artist = id == "TPE1";
        if (!title && !artist) continue;
        // Compressed or encrypted frames are not read.
        if (major == 3 && (format & 0xC0)) continue;
        // The same flags sit at different bits in the two versions.
        if (major == 4 && (format & 0x0C)) continue;
        std::string frame;
        if (major == 4 && (format & 0x01)) {  // a data length indicator comes first
            if (data.size() < 4) continue;
            // The indicator's four bytes must come off before resync(), or they would be taken for
            // text.
            data = data.substr(4);
        }
        if (major == 4 && (format & 0x02)) {
            frame = resync(data);
            data = frame;
        }
        if (data.empty()) continue;
        std::string text = decodeText(byteAt(data, 0), data.substr(1));
        // An empty frame leaves an earlier value alone, while a later frame with text replaces it.
        if (text.empty()) continue;
        (title ? out.title : out.artist) = text;
        any = true;
    }
    return any;
}

// Takes the last 128 bytes: "TAG", then 30 bytes of title and 30 of artist. out is left untouched
// unless one of them has text.
bool Id3Tag::readV1(std::string_view bytes, Id3Text& out) {
    if (bytes.size() < kV1Size) return false;
    std::string_view tag = bytes.substr(bytes.size() - kV1Size);
    if (tag.substr(0, 3) != "TAG") return false;
    Id3Text v1{decodeText(0, tag.substr(3, 30)), decodeText(0, tag.substr(33, 30))};
    if (v1.title.empty() && v1.artist.empty()) return false;
    out = v1;
    return true;
}

// The readers' results can be ignored, because a field that was not found is simply still empty.
Id3Text Id3Tag::read(std::string_view bytes) {
    Id3Text v2, v1;
    readV2(bytes, v2);
    readV1(bytes, v1);
    if (v2.title.empty()) v2.title = v1.title;
    if (v2.artist.empty()) v2.artist = v1.artist;
    return v2;
}

}  // namespace bw
