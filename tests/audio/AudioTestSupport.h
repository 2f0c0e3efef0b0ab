// Small sound files and sample buffers for the audio tests.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace bw::test {

// The 2 s, 441 Hz mono tone at 44.1 kHz (32 kb/s, no encoder tag), committed beside the tests.
inline std::string toneMp3() { return std::string(BW_SOURCE_DIR) + "/tests/audio/fixtures/tone441.mp3"; }

inline std::shared_ptr<PcmData> pcmOf(std::vector<float> samples, int rate = 44100, int channels = 1) {
    auto p = std::make_shared<PcmData>();
    p->rate = rate;
    p->channels = channels;
    p->samples = std::move(samples);
    return p;
}

inline AudioClipPtr constantClip(float value, int frames, int rate = 44100) {
    return AudioClip::fromPcm("constant", pcmOf(std::vector<float>(static_cast<size_t>(frames), value), rate));
}

// Sample i is i / frames: linear interpolation reproduces it exactly at any pitch.
inline AudioClipPtr rampClip(int frames, int rate = 44100) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i) / frames;
    return AudioClip::fromPcm("ramp", pcmOf(std::move(s), rate));
}

inline std::vector<float> sine(double hz, double amplitude, int frames, int rate = 44100) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate));
    return s;
}

// A fresh folder under the temp dir, removed with the object.
struct ScratchDir {
    ScratchDir() {
        static int counter = 0;
        auto p = std::filesystem::temp_directory_path() /
                 ("beatway-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(p);
        path = p.string();
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// Writes a 16-bit mono PCM WAV file.
inline void writeWav(const std::string& path, const std::vector<float>& samples, int rate = 44100) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (float s : samples)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
}

// `copies` copies of an MP3 file one after another: a longer stream of the same frames.
inline void concatFile(const std::string& from, const std::string& to, int copies) {
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(to, std::ios::binary);
    for (int i = 0; i < copies; ++i) out << bytes;
}

}  // namespace bw::test
