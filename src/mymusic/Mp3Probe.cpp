#include "mymusic/Mp3Probe.h"

#include <algorithm>
#include <cstdint>

#include "mymusic/Id3Tag.h"

namespace bw {
namespace {

struct FrameHeader {
    size_t length = 0;  // bytes, header included
    int samples = 0;
    int rate = 0;
};

// The frame header at `at`, or false. Free-format bitrates carry no length and are not read.
bool readHeader(std::string_view s, size_t at, FrameHeader& h) {
    if (at + 4 > s.size()) return false;
    const uint8_t b0 = s[at], b1 = s[at + 1], b2 = s[at + 2];
    if (b0 != 0xFF || (b1 & 0xE0) != 0xE0) return false;
    const int version = (b1 >> 3) & 3;  // 0 MPEG 2.5, 2 MPEG 2, 3 MPEG 1
    const int layer = (b1 >> 1) & 3;    // 1 III, 2 II, 3 I
    const int bitrateIndex = b2 >> 4;
    const int rateIndex = (b2 >> 2) & 3;
    const int padding = (b2 >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    static constexpr int kRates[] = {44100, 48000, 32000};
    static constexpr int kV1[3][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // layer I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // layer II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // layer III
    };
    static constexpr int kV2[2][15] = {
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},  // layer I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},       // layers II and III
    };
    const bool mpeg1 = version == 3;
    const int layerNo = 4 - layer;  // 1, 2 or 3
    const int kbps = mpeg1 ? kV1[layerNo - 1][bitrateIndex] : kV2[layerNo == 1 ? 0 : 1][bitrateIndex];
    int rate = kRates[rateIndex];
    if (version == 2) rate /= 2;
    if (version == 0) rate /= 4;
    const long bps = kbps * 1000L;
    if (layerNo == 1) {
        h.length = static_cast<size_t>((12 * bps / rate + padding) * 4);
        h.samples = 384;
    } else if (layerNo == 2 || mpeg1) {
        h.length = static_cast<size_t>(144 * bps / rate + padding);
        h.samples = 1152;
    } else {
        h.length = static_cast<size_t>(72 * bps / rate + padding);
        h.samples = 576;
    }
    h.rate = rate;
    return h.length > 4;
}

// Frames in a row from `at`, up to `want`; a frame that ends exactly at the end counts.
int framesInRow(std::string_view s, size_t at, int want) {
    int n = 0;
    FrameHeader h;
    while (n < want && readHeader(s, at, h)) {
        ++n;
        at += h.length;
        if (at >= s.size()) break;
    }
    return n;
}

// Where the audio ends: before an ID3v1 tag and an APE tag, which follow the frames.
size_t audioEnd(std::string_view s) {
    size_t end = s.size();
    if (end >= 128 && s.substr(end - 128, 3) == "TAG") end -= 128;
    if (end >= 32 && s.substr(end - 32, 8) == "APETAGEX") {
        uint32_t size = static_cast<uint8_t>(s[end - 20]) | static_cast<uint8_t>(s[end - 19]) << 8 |
                        static_cast<uint8_t>(s[end - 18]) << 16 | static_cast<uint32_t>(s[end - 17]) << 24;
        end = size + 32 <= end ? end - size - 32 : end - 32;  // header (when present) and items
    }
    return end;
}

}  // namespace

Mp3Probe Mp3Probe::of(std::string_view file) {
    Mp3Probe p;
    size_t start = Id3Tag::v2Length(file);
    if (start > file.size()) return p;  // the tag says more than the file holds: cut off before any audio
    std::string_view s = file.substr(0, audioEnd(file));
    if (start >= s.size()) return p;
    const size_t searchEnd = std::min(s.size(), start + kSearchBytes);
    size_t at = start;
    for (; at < searchEnd; ++at) {
        int need = kFramesToTrust;
        int found = framesInRow(s, at, need);
        FrameHeader h;
        // A file of fewer frames than asked is trusted when they reach its end exactly.
        if (found >= need) break;
        if (found > 0) {
            size_t end = at;
            for (int i = 0; i < found && readHeader(s, end, h); ++i) end += h.length;
            if (end == s.size()) break;
        }
    }
    if (at >= searchEnd) return p;
    p.isMp3 = true;
    p.audioStart = at;
    double seconds = 0;
    FrameHeader h;
    while (at < s.size()) {
        if (!readHeader(s, at, h)) {
            // Damage inside the audio: look for the next frame a little further on.
            size_t next = at + 1;
            const size_t limit = std::min(s.size(), at + 4096);
            while (next < limit && framesInRow(s, next, 2) < 2) ++next;
            if (next >= limit) break;
            at = next;
            continue;
        }
        if (at + h.length > s.size()) {
            p.truncated = true;
            break;
        }
        seconds += static_cast<double>(h.samples) / h.rate;
        ++p.frames;
        at += h.length;
    }
    p.seconds = seconds;
    return p;
}

}  // namespace bw
