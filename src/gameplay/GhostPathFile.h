// The ghost file of a song: the samples of the player's best run, kept in the
// download folder as "ghostPath-" + song id + ".json", a JSON array of
// {"t", "x", "a"} in recording order. It is written whole under a temporary
// name and renamed over the old one, so a crash leaves the old file or the new
// one, never half of either. A file that does not read as such a list, or that
// holds what no run can record, is refused as a whole.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "profile/GhostPathData.h"

namespace bw {

class GhostPathFile {
public:
    // Further off the centre line than any steering (4) plus a drift (0.9) can take the car.
    static constexpr float kMaxOffset = 8;
    // Longer than any song: a later sample time is not one a run recorded.
    static constexpr double kMaxTime = 24 * 3600;
    // Far more than the samples of the longest song; a larger file is not read.
    static constexpr uintmax_t kMaxBytes = 8u << 20;

    // The file of song `songID`; "" while there is no download folder.
    static std::string path(int songID);
    static bool exists(int songID);

    // The samples as the file holds them: times and offsets to 0.01.
    static std::string toJson(const std::vector<GhostPathData>& samples);
    // Reads a file's text into `out`; false, with the reason in `why`, for anything
    // but a list of samples with times from 0 to kMaxTime, never going back,
    // offsets within kMaxOffset and actions "" or "rotate".
    static bool parse(const std::string& text, std::vector<GhostPathData>& out, std::string& why);
    // Song `songID`'s samples; false when there is no file (`why` empty) or it is refused.
    static bool read(int songID, std::vector<GhostPathData>& out, std::string& why);
    // Stores the samples as song `songID`'s file, replacing the old one in one step.
    static bool write(int songID, const std::vector<GhostPathData>& samples, std::string& why);
    // The same at an explicit path (its folder must exist).
    static bool writeTo(const std::string& file, const std::vector<GhostPathData>& samples, std::string& why);
};

}  // namespace bw
