// Builds one catalogue song: reads its score, checks it against the table
// row, writes and validates its beat map and renders and encodes its audio.
#pragma once
#include <string>
#include <vector>

#include "io/Catalogue.h"
#include "score/Score.h"

namespace songsmith {

struct BuildPaths {
    std::string scores;  // folder of <song_id>.song files
    std::string assets;  // the game's assets folder
    std::string cdn;     // the content server's root folder
    std::string work;    // scratch folder for intermediate WAV files
};

struct SongReport {
    int songId = 0;
    std::vector<std::string> problems;  // empty when everything was written
    double seconds = 0;                 // audio length
    size_t elements = 0;                // beat-map elements
    std::string groove;                 // the drums' feel, as Groove names it
    int flatDropBars = 0;               // longest stretch of a drop at one level (audio builds only)
};

class SongBuild {
public:
    static constexpr int kMp3Kbps = 128;

    // Builds `row` (audio only when `withAudio`); every problem is in the report.
    static SongReport run(const CatalogueSong& row, const BuildPaths& paths, bool withAudio);
    // Where the song's beat map goes: the shipped tables, or the content server for downloaded maps.
    static std::string mapPath(const CatalogueSong& row, const BuildPaths& paths);
    // Where the song's audio goes: the shipped songs, or the content server for downloaded audio.
    static std::string mp3Path(const CatalogueSong& row, const BuildPaths& paths);
    // What in `score` does not fit `row`: title, tempo from 90 to 170 BPM, a length of
    // 60 to 150 s, and the audition window inside the song.
    static std::vector<std::string> checkScore(const Score& score, const CatalogueSong& row);
};

}  // namespace songsmith
