// Small MP3 files made while the tests run: silent MPEG frames of any length,
// ID3 tags byte by byte, and the files written where a test wants them.
#pragma once
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace bw::test {

// One MPEG-1 layer III frame, 128 kbit/s, 44.1 kHz, mono: 417 bytes of silence.
inline std::string silentFrame() {
    std::string f(417, '\0');
    f[0] = '\xFF';
    f[1] = '\xFB';
    f[2] = '\x90';
    f[3] = '\xC0';
    return f;
}

// Silent audio of about `seconds` (1152 samples a frame).
inline std::string silentMp3(double seconds) {
    const int frames = static_cast<int>(seconds * 44100.0 / 1152.0) + 1;
    std::string out;
    const std::string f = silentFrame();
    out.reserve(f.size() * frames);
    for (int i = 0; i < frames; ++i) out += f;
    return out;
}

inline std::string bigEndian32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string synchsafe32(uint32_t v) {
    return {static_cast<char>((v >> 21) & 0x7F), static_cast<char>((v >> 14) & 0x7F),
            static_cast<char>((v >> 7) & 0x7F), static_cast<char>(v & 0x7F)};
}

// A text frame: encoding byte, then the bytes as given. `sizeDelta` misstates its size.
inline std::string textFrame(int major, const std::string& id, int encoding, const std::string& text,
                             int64_t sizeDelta = 0) {
    std::string body = std::string(1, static_cast<char>(encoding)) + text;
    uint32_t size = static_cast<uint32_t>(static_cast<int64_t>(body.size()) + sizeDelta);
    return id + (major == 4 ? synchsafe32(size) : bigEndian32(size)) + std::string(2, '\0') + body;
}

// An ID3v2 tag around `frames`, with `padding` zero bytes; `declared` (when not 0) replaces its size.
inline std::string id3v2(int major, const std::string& frames, size_t padding = 0, uint32_t declared = 0) {
    uint32_t size = declared ? declared : static_cast<uint32_t>(frames.size() + padding);
    return std::string("ID3") + static_cast<char>(major) + '\0' + '\0' + synchsafe32(size) + frames +
           std::string(padding, '\0');
}

inline std::string id3v1(const std::string& title, const std::string& artist) {
    std::string t = "TAG";
    auto field = [&](const std::string& s, size_t n) {
        std::string f = s.substr(0, n);
        f.resize(n, '\0');
        t += f;
    };
    field(title, 30);
    field(artist, 30);
    field("", 30);  // album
    field("", 4);   // year
    field("", 30);  // comment
    t += '\xFF';    // genre
    return t;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string shippedSong(const std::string& name = "song_1001") {
    return std::string(BW_SOURCE_DIR) + "/assets/Audios/song/" + name + ".mp3";
}

}  // namespace bw::test
