#include "io/Mp3Encoder.h"

#include <cstdlib>

namespace songsmith {

std::string Mp3Encoder::shellQuote(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

bool Mp3Encoder::available() { return std::system("lame --version >/dev/null 2>&1") == 0; }

bool Mp3Encoder::encode(const std::string& wavPath, const std::string& mp3Path, int kbps, std::string& error) {
    // Constant bit rate, joint stereo (so the file folds down to mono cleanly), high-quality psychoacoustics.
    std::string command = "lame --silent --nohist -m j -q 2 --cbr -b " + std::to_string(kbps) + " " +
                          shellQuote(wavPath) + " " + shellQuote(mp3Path);
    if (std::system(command.c_str()) != 0) {
        error = "lame could not encode " + wavPath;
        return false;
    }
    return true;
}

}  // namespace songsmith
