#include "runscreens/GameLoadDownloads.h"

#include "platform/core/Log.h"

namespace bw {

// Until the downloader lands every download answers as a failed one, so a
// song that is not on the device sends the player home with the network toast.
void GameLoadDownloads::downBeatMap(const std::string& fileName, std::function<void(bool, const std::string&)> done) {
    Log::error("GameLoadLayer: no downloader for " + fileName);
    if (done) done(false, "no downloader");
}

bool GameLoadDownloads::createSavePath() { return true; }

void GameLoadDownloads::downSong(const std::string& songMp3, std::function<void(int)> done, std::function<void(float)>) {
    Log::error("GameLoadLayer: no downloader for " + songMp3);
    if (done) done(1);
}

void GameLoadDownloads::pauseMenuMusic() {}

// The banner belongs to the advertising work; there is none to hide yet.
void GameLoadDownloads::hideBanner() {}

}  // namespace bw
