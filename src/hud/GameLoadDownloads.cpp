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

namespace bw {
namespace fs = std::filesystem;

namespace {

constexpr int kStored = static_cast<int>(DownScript::DownResult::Success);
constexpr int kNotPlaced = static_cast<int>(DownScript::DownResult::Error);
constexpr int kNotWritten = static_cast<int>(DownScript::DownResult::NoSpace);

void removeQuietly(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace

int64_t GameLoadDownloads::downBeatMap(const std::string& fileName,
                                       std::function<void(bool, const std::string&)> done) {
    HttpUtil* http = HttpUtil::s_instance();
    if (!http) {
        Log::error("GameLoadLayer: no web-request component for " + fileName);
        if (done) done(false, "no web-request component");
        return 0;
    }
    return http->downFile(fileName, [done](bool ok, const std::string& text) {
        if (done) done(ok, text);
    });
}

void GameLoadDownloads::cancelBeatMap(int64_t request) { HttpUtil::cancel(request); }

bool GameLoadDownloads::isBeatMapText(const std::string& text) {
    nlohmann::json rows = nlohmann::json::parse(text, nullptr, false);
    if (rows.is_discarded() || !rows.is_array()) return false;
    for (const nlohmann::json& row : rows)
        if (!row.is_object()) return false;
    return true;
}

int GameLoadDownloads::storeBeatMap(const std::string& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // The map is fetched only when its file is missing: a half-written one would stay for ever.
    std::string temp = path + ".temp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        int err = errno;
        Log::error("GameLoadLayer: cannot create " + temp + ": " + std::strerror(err));
        return err == ENOSPC || err == EDQUOT ? kNotWritten : kNotPlaced;
    }
    // Buffered bytes meet a full disk only when flushed: every step is checked.
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    int err = written ? 0 : errno;
    if (std::fflush(f) != 0 && written) {
        written = false;
        err = errno;
    }
    if (std::fclose(f) != 0 && written) {
        written = false;
        err = errno;
    }
    if (written && fs::file_size(temp, ec) != text.size()) {
        written = false;
        err = EIO;
    }
    if (!written) {
        Log::error("GameLoadLayer: cannot write " + temp + ": " + std::strerror(err));
        removeQuietly(temp);
        return kNotWritten;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        Log::error("GameLoadLayer: cannot put " + path + " in place: " + ec.message());
        removeQuietly(temp);
        return kNotPlaced;
    }
    return kStored;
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

void GameLoadDownloads::hideBanner() { AdBannerUtil::hide(); }

}  // namespace bw
