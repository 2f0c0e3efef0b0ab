// The loading screen's calls to the downloader, the menu music and the
// banner, and how it keeps a downloaded beat map, kept in one place so the
// screen reads as its steps.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace bw {

class GameLoadDownloads {
public:
    // Fetches a beat-map file from the signed file server; answers (ok, text or reason).
    // Answers the request's id for cancelBeatMap, 0 when the answer has already been given.
    static int64_t downBeatMap(const std::string& fileName, std::function<void(bool, const std::string&)> done);
    // Stops waiting for a beat map: its answer never comes.
    static void cancelBeatMap(int64_t request);
    // Whether `text` can be a beat map: JSON, an array, every element an object.
    static bool isBeatMapText(const std::string& text);
    // Writes `text` to `path` through path + ".temp", checked and renamed; answers a
    // download result: 0 stored, 3 not put in place, 4 not written (storage full).
    // Nothing is left behind on a failure.
    static int storeBeatMap(const std::string& path, const std::string& text);
    // Whether the download folder exists or could be made.
    static bool createSavePath();
    // Downloads a song's audio; answers a download result (0 success, 1 fail, 2 loading, 3 error,
    // 4 storage full).
    static void downSong(const std::string& songMp3, std::function<void(int)> done,
                         std::function<void(float)> progress);
    static void pauseMenuMusic();
    static void hideBanner();
};

}  // namespace bw
