#include "hud/GameLoadDownloads.h"

#include "audio/BgmUtil.h"
#include "net/DownScript.h"
#include "net/HttpUtil.h"
#include "platform/core/Log.h"

namespace bw {

void GameLoadDownloads::downBeatMap(const std::string& fileName, std::function<void(bool, const std::string&)> done) {
    HttpUtil* http = HttpUtil::s_instance();
    if (!http) {
        Log::error("GameLoadLayer: no web-request component for " + fileName);
        if (done) done(false, "no web-request component");
        return;
    }
    http->downFile(fileName, [done](bool ok, const std::string& text) {
        if (done) done(ok, text);
    });
}

bool GameLoadDownloads::createSavePath() {
    DownScript* d = DownScript::s_instance();
    return d && d->checkCanDown();
}

void GameLoadDownloads::downSong(const std::string& songMp3, std::function<void(int)> done,
                                 std::function<void(float)> progress) {
    DownScript* d = DownScript::s_instance();
    if (!d) {
        Log::error("GameLoadLayer: no downloader for " + songMp3);
        if (done) done(static_cast<int>(DownScript::DownResult::Error));
        return;
    }
    d->down(
        songMp3,
        [done](DownScript::DownResult r) {
            if (done) done(static_cast<int>(r));
        },
        [progress](float p) {
            if (progress) progress(p);
        });
}

void GameLoadDownloads::pauseMenuMusic() {
    if (BgmUtil* b = BgmUtil::s_instance()) b->pause();
}

// The banner belongs to the advertising work; there is none to hide yet.
void GameLoadDownloads::hideBanner() {}

}  // namespace bw
