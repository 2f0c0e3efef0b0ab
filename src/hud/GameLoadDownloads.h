// The loading screen's calls to the downloader, the menu music and the
// banner, kept in one place so the screen reads as its steps.
#pragma once
#include <functional>
#include <string>

namespace bw {

class GameLoadDownloads {
public:
    // Fetches a beat-map file from the signed file server; answers (ok, text or reason).
    static void downBeatMap(const std::string& fileName, std::function<void(bool, const std::string&)> done);
    // Whether the download folder exists or could be made.
    static bool createSavePath();
    // Downloads a song's audio; answers a download result (0 success, 1 fail, 2 loading, 3 error).
    static void downSong(const std::string& songMp3, std::function<void(int)> done,
                         std::function<void(float)> progress);
    static void pauseMenuMusic();
    static void hideBanner();
};

}  // namespace bw
