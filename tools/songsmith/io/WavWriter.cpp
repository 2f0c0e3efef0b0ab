/*
 * Turns float samples into the bytes of a 16-bit PCM WAV in memory, then writes them to disk in
 * one go. Both public writers go through encode, which expects its samples already interleaved, so
 * the stereo path first weaves left and right together.
 */
#include "io/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace songsmith {

namespace {
// RIFF numbers are little-endian, so the bytes are shifted out low end first whatever the host's
// own order.
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

bool writeFile(const std::string& path, const std::string& bytes, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in its failed state as well, so it needs no test of its own.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
}  // namespace

std::string WavWriter::encode(const std::vector<float>& interleaved, int channels) {
    const uint32_t rate = static_cast<uint32_t>(kSampleRate);
    const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
    std::string s;
    s.reserve(44 + dataBytes);
    s += "RIFF";
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
    put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, static_cast<uint16_t>(channels));
    put32(s, rate);
    put32(s, rate * channels * 2);
    put16(s, static_cast<uint16_t>(channels * 2));
    put16(s, 16);
    s += "data";
    put32(s, dataBytes);
    for (float x : interleaved) {
        // Clamping first keeps overshoot at ±32767 instead of letting it wrap in 16 bits; 0.5
        // gives 16383.5, rounded to 16384.
        long v = std::lround(std::clamp(static_cast<double>(x), -1.0, 1.0) * 32767.0);
        put16(s, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return s;
}

bool WavWriter::writeStereo(const std::string& path, const StereoBuffer& audio, std::string& error) {
    std::vector<float> inter(audio.frames() * 2);
    for (size_t i = 0; i < audio.frames(); ++i) {
        inter[2 * i] = audio.left[i];
        inter[2 * i + 1] = audio.right[i];
    }
    return writeFile(path, encode(inter, 2), error);
}

bool WavWriter::writeMono(const std::string& path, const std::vector<float>& samples, std::string& error) {
    return writeFile(path, encode(samples, 1), error);
}

}  // namespace songsmith
