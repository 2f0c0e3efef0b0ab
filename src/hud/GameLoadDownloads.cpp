/*
 * Passes the loading screen's requests on to the web, download, music and banner services and
 * keeps no state of its own. A beat map takes three calls in order: fetch the text, check that it
 * has the shape of a map, then store it; storing does not repeat the check. A song's audio needs
 * the folder check first and then one download call. Outcomes travel as the downloader's result
 * numbers, and a missing web or download service is answered through the caller's callback.
 */
#include "hud/GameLoadDownloads.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "audio/BgmUtil.h"
#include "net/DownScript.h"
#include "net/HttpUtil.h"
#include "platform/core/Log.h"
#include "services/AdBannerUtil.h"
#include "util/MyFileUtil.h"

namespace bw {
namespace fs = std::filesystem;

namespace {

// Writing a map borrows the downloader's result codes, so the screen can turn a failed write and a
// failed song download into text with the same lookup.
constexpr int kStored = static_cast<int>(DownScript::DownResult::Success);
constexpr int kNotPlaced = static_cast<int>(DownScript::DownResult::Error);
constexpr int kNotWritten = static_cast<int>(DownScript::DownResult::NoSpace);

}  // namespace

int64_t GameLoadDownloads::downBeatMap(const std::string& fileName,
                                       std::function<void(bool, const std::string&)> done) {
    HttpUtil* http = HttpUtil::s_instance();
    if (!http) {
        Log::error("GameLoadLayer: no web-request component for " + fileName);
        // Runs inside this call, before the caller has a request id, so the caller's own state
        // must be ready beforehand.
        if (done) done(false, "no web-request component");
        return 0;
    }
    return http->downFile(fileName, [done](bool ok, const std::string& text) {
        if (done) done(ok, text);
    });
}

void GameLoadDownloads::cancelBeatMap(int64_t request) { HttpUtil::cancel(request); }

bool GameLoadDownloads::isBeatMapText(const std::string& text) {
    // The last argument turns exceptions off; bad JSON gives a discarded value instead. So "[{}]"
    // and "[]" pass, while "{}", "[1]" and an empty text do not.
    nlohmann::json rows = nlohmann::json::parse(text, nullptr, false);
    if (rows.is_discarded() || !rows.is_array()) return false;
    for (const nlohmann::json& row : rows)
        if (!row.is_object()) return false;
    return true;
}

int GameLoadDownloads::storeBeatMap(const std::string& path, const std::string& text) {
    std::error_code ec;
    // The error code is not read: if the folder could not be made, the write below fails and its
    // result is the one reported.
    fs::create_directories(fs::path(path).parent_path(), ec);
    // The map is fetched only when its file is missing: a half-written one would stay for ever.
    std::string why;
    int err = 0;
    MyFileUtil::WholeWrite w = MyFileUtil::writeWholeFile(path, text, why, err);
    if (w == MyFileUtil::WholeWrite::Stored) return kStored;
    Log::error("GameLoadLayer: " + why);
    // A file that could not be created counts as storage full only for ENOSPC or EDQUOT; a refused
    // permission, for example, gives 3 and not 4.
    if (w == MyFileUtil::WholeWrite::NotCreated) return err == ENOSPC || err == EDQUOT ? kNotWritten : kNotPlaced;
    return w == MyFileUtil::WholeWrite::NotWritten ? kNotWritten : kNotPlaced;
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
        // As with the beat map, this answer arrives before the call returns.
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

void GameLoadDownloads::hideBanner() { AdBannerUtil::hide(); }

}  // namespace bw
