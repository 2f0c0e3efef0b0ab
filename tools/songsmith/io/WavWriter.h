// 16-bit PCM WAV files.
#pragma once
#include <string>
#include <vector>

#include "dsp/StereoBuffer.h"

namespace songsmith {

class WavWriter {
public:
    // Writes `audio` as a 44.1 kHz stereo file; false (with `error`) when the file cannot be written.
    static bool writeStereo(const std::string& path, const StereoBuffer& audio, std::string& error);
    // Writes `samples` as a 44.1 kHz mono file; false (with `error`) when the file cannot be written.
    static bool writeMono(const std::string& path, const std::vector<float>& samples, std::string& error);
    // The file bytes of a WAV with `channels` interleaved channels of `samples`.
    static std::string encode(const std::vector<float>& interleaved, int channels);
};

}  // namespace songsmith
