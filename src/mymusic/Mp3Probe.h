// What the frame headers of an MP3 file say before anything is decoded: that
// it is MPEG audio at all, how long it plays, and whether its last frame is cut
// off. Lets a file be refused before a long or hopeless decode starts.
#pragma once
#include <cstddef>
#include <string_view>

namespace bw {

struct Mp3Probe {
    bool isMp3 = false;      // a run of valid MPEG audio frames follows the tags
    bool truncated = false;  // the last frame runs past the end of the file
    double seconds = 0.0;    // play time of the frames found
    size_t frames = 0;
    size_t audioStart = 0;  // first byte of the first frame

    // Frames in a row that must be found where the audio starts for the bytes to count as MP3.
    static constexpr int kFramesToTrust = 3;
    // How far past the tags the first frame is looked for.
    static constexpr size_t kSearchBytes = 64 * 1024;

    static Mp3Probe of(std::string_view file);
};

}  // namespace bw
