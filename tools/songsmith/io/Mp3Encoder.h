// MP3 encoding through the system's LAME encoder (only when content is
// built; the game itself only decodes).
#pragma once
#include <string>

namespace songsmith {

class Mp3Encoder {
public:
    // Whether the encoder can be run.
    static bool available();
    // Encodes the WAV at `wavPath` to `mp3Path` at `kbps` constant bit rate, joint stereo;
    // false with `error` when the encoder fails.
    static bool encode(const std::string& wavPath, const std::string& mp3Path, int kbps, std::string& error);
    // `arg` in single quotes for the shell, with any quote inside escaped.
    static std::string shellQuote(const std::string& arg);
};

}  // namespace songsmith
