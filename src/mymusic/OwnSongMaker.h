// Turns one of the player's MP3 files into a playable song: checks the file,
// analyses its beats and writes a beat map for each difficulty, all kept in
// the download folder under the file's MD5 and the map maker's version. A
// file met before starts at once; a changed file has a new MD5 and is made again.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "audio/beats/AnalysedMap.h"
#include "audio/beats/BeatAnalysis.h"

namespace bw {

struct OwnSongMap {
    enum class State { Ready, Refused, Cancelled };
    State state = State::Refused;
    std::string reasonKey;  // language key of why the file cannot be played, when Refused
    std::string detail;     // the reason in words, for the log and the command line
    std::string md5;
    std::string audioName;  // the song's audio: download folder + this + ".mp3"
    std::string mapName;    // the song's beat map: download folder + this + ".json"
    double seconds = 0;     // play time
    double bpm = 0;         // 0 when read back from the cache
    bool analysed = false;  // the beats were analysed now rather than taken from the cache
};

// The steps that do the heavy work, replaceable so that a check can count them.
struct OwnSongSteps {
    std::function<bool(const std::string&, beats::BeatAnalysis&, std::string*, const beats::AnalyseWatch&)> analyse =
        beats::analyseMp3File;
    std::function<bool(const beats::BeatAnalysis&, double, int, uint64_t, beats::AnalysedMap&, std::string*)> makeMap =
        beats::makeAnalysedMap;
};

class OwnSongMaker {
public:
    static constexpr double kMinSeconds = 30;
    static constexpr double kMaxSeconds = 15 * 60;
    // Larger than any MP3 of kMaxSeconds at the highest bit rate, with room for tags and cover art.
    static constexpr uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;
    static constexpr int kDifficulties = 3;

    // Names in the download folder, by the file's MD5.
    static std::string audioName(const std::string& md5);
    static std::string mapName(const std::string& md5, int difficulty);
    static std::string refusalName(const std::string& md5);

    // The checks made before any decoding: MP3 at all, not cut off, 30 s to 15 min
    // long. False with `m` refused (its reason set) when the file fails one; else
    // true with `m.seconds` set.
    static bool screen(std::string_view bytes, OwnSongMap& m);
    // The seed of every random choice in the maps of the file with this MD5.
    static uint64_t seedOf(const std::string& md5);

    // The song for the MP3 at `path` at `difficulty` (1..3), made in `folder` (the
    // download folder) unless it is there already. Runs on whichever thread calls it.
    static OwnSongMap make(const std::string& path, int difficulty, const std::string& folder,
                           const beats::AnalyseWatch& watch = {}, const OwnSongSteps& steps = {});
};

}  // namespace bw
