/*
 * Runs song downloads as entries of running_, one for each song name. down joins an existing entry
 * or makes a new one and starts its transfer, update passes the transfer's progress on, and
 * onTransferDone has placeFile check and rename the received file before answer hands the result
 * to the waiting callers. An entry lives from just before its transfer starts until answer removes
 * it, or until onDestroy clears them all.
 */
#include "net/DownScript.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "config/SongEntity.h"
#include "config/SongListEntity.h"
#include "config/TableJson.h"
#include "frame/Instance.h"
#include "net/NetNames.h"
#include "platform/audio/Mp3Decoder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/web/HttpClient.h"
#include "util/MyFileUtil.h"

namespace bw {
namespace fs = std::filesystem;

namespace {
constexpr double kDefaultMaxMb = 64;  // setting "download_max_mb"
}  // namespace

DownScript* DownScript::s_instance() { return instanceOf<DownScript>(); }

void DownScript::awake() { registerInstance(this); }

void DownScript::start() { preparePath(); }

// Settles the folder question once: prepared_ is set before the work, so a failure is not tried
// again and createSavePath stays false for this component. Without a data folder savePath stays
// empty as well.
void DownScript::preparePath() {
    if (prepared_) return;
    prepared_ = true;
    const std::string& dataDir = Engine::current().dataDir();
    if (dataDir.empty()) {
        createSavePath = false;
        Log::error("DownScript.Start: no data folder, downloads are off");
        return;
    }
    savePath = dataDir + "/download/";
    Log::info("DownScript.Start:savePath=" + savePath);
    std::error_code ec;
    if (!fs::is_directory(savePath, ec)) fs::create_directories(savePath, ec);
    // The folder is looked at again after creation, so that a plain file sitting at that path also
    // counts as failure.
    if (ec || !fs::is_directory(savePath)) {
        createSavePath = false;
        Log::error("DownScript.Start: cannot create the download folder: " +
                   (ec ? ec.message() : std::string("not a folder")));
    }
}

// The name check also guards the disk: down stops on an empty address, so tempPath and the final
// path are built for a download only from names that stay inside the folder.
std::string DownScript::getDownUrl(const std::string& songName) const {
    if (!NetNames::isPlainFileName(songName)) return "";
    std::string host = Engine::current().settings().get("audio_host");
    if (host.empty()) return "";
    return "https://" + host + NetNames::carFolder + songName + ".mp3";
}

void DownScript::down(const std::string& songName, DownCallback callback, ProgressCallback onProgress) {
    try {
        preparePath();  // a call before the first frame still gets the folder
        // A second transfer of the same song would write to the same temp file, so a later caller
        // is added to the entry instead.
        auto same = running_.find(songName);
        if (same != running_.end()) {
            Log::info("DownScript.down: " + songName + " is already downloading; this call shares it");
            same->second.callbacks.push_back(std::move(callback));
            // An empty progress callback is dropped here because update calls the stored ones
            // without testing them; an empty result callback may be stored, since answer skips it.
            if (onProgress) same->second.progress.push_back(std::move(onProgress));
            return;
        }
        std::string url = getDownUrl(songName);
        if (!createSavePath || url.empty()) {
            Log::error("DownScript.down: cannot download '" + songName +
                       "': " + (createSavePath ? "no address for it" : "no download folder"));
            if (callback) callback(DownResult::Error);
            return;
        }
        HttpClient* client = HttpClient::ensure();
        if (!client) {
            Log::error("DownScript.down: no web client for " + songName);
            if (callback) callback(DownResult::Error);
            return;
        }
        Log::info("DownScript.down:" + NetNames::forLog(url));
        // The entry exists before the request starts, so its answer finds the callers. The
        // reference stays good while transfer is filled in, because a std::map does not move its
        // entries and the answer comes on a later frame.
        Running& run = running_[songName];
        run.callbacks.push_back(std::move(callback));
        if (onProgress) run.progress.push_back(std::move(onProgress));
        HttpRequest req;
        req.url = url;
        req.saveToFile = tempPath(songName);
        req.maxFileBytes = maxFileBytes();
        // The answer can come after this component is gone, so the lambda holds a Ref and asks it
        // again instead of keeping a bare pointer.
        Ref<DownScript> self(this);
        run.transfer = client->start(std::move(req), [self, songName](const HttpResult& r) {
            if (DownScript* me = self.get()) me->onTransferDone(songName, r);
        });
    } catch (const std::exception& e) {
        Log::error(std::string("DownScript.down: ") + e.what());
    }
}

void DownScript::update(float) {
    HttpClient* client = HttpClient::current();
    if (!client || running_.empty()) return;
    for (auto& [name, run] : running_) {
        std::optional<HttpProgress> p = client->progress(run.transfer);
        if (!p) continue;
        float fraction = p->fraction();
        for (auto& report : run.progress) report(fraction);
    }
}

void DownScript::onTransferDone(const std::string& songName, const HttpResult& r) {
    auto it = running_.find(songName);
    // Without an entry nobody is waiting any more, so a late result is ignored.
    if (it == running_.end()) return;
    if (!r.ok()) {
        Log::error("DownScript.down: " + NetNames::forLog(getDownUrl(songName)) + " failed: " + r.error);
        removeTemp(songName);
        // A request that never started is the "cannot be started" answer, and a file that
        // cannot be written is the device's trouble, not the network's.
        DownResult code = r.failure == HttpFailure::Setup  ? DownResult::loading
                          : r.failure == HttpFailure::File ? DownResult::NoSpace
                                                           : DownResult::Fail;
        answer(songName, code);
        return;
    }
    // Progress reaches 1 once all bytes are here, before placeFile checks them, so a caller can
    // see 1 and still be answered Fail or Error.
    for (auto& report : it->second.progress) report(1.0f);
    Log::info("DownScript.down: " + songName + " received");
    answer(songName, placeFile(songName));
}

// Turns the finished temp file into the song. Fail means the content was refused; Error means the
// temp file was missing or could not be renamed.
DownScript::DownResult DownScript::placeFile(const std::string& songName) {
    std::string temp = tempPath(songName);
    std::string target = savePath + songName + ".mp3";
    std::error_code ec;
    if (!fs::is_regular_file(temp, ec)) {
        Log::error("DownScript.down: no downloaded file " + songName + ".temp");
        return DownResult::Error;
    }
    // A song that is only ever fetched when missing must never be kept broken: an error page
    // or a cut-off body would otherwise stay the song until the data folder is wiped.
    std::string why;
    if (!isWholeSong(songName, temp, why)) {
        Log::error("DownScript.down: " + songName + ".mp3 refused: " + why);
        removeTemp(songName);
        return DownResult::Fail;
    }
    // One rename replaces an older file in one step: there is never a moment without either.
    fs::rename(temp, target, ec);
    if (ec) {
        Log::error("DownScript.down: cannot put " + songName + ".mp3 in place: " + ec.message());
        removeTemp(songName);
        return DownResult::Error;
    }
    Log::info("DownScript.down: saved " + target);
    return DownResult::Success;
}

bool DownScript::isWholeSong(const std::string& songName, const std::string& file, std::string& why) const {
    std::string error;
    std::unique_ptr<Mp3Decoder> decoder = Mp3Decoder::open(file, &error);
    if (!decoder) {
        why = "not MP3 (" + error + ")";
        return false;
    }
    // Frames divided by rate give seconds: 5292000 frames at 44100 are 120 s. An unknown rate or
    // length gives 0, which is refused below.
    double seconds = decoder->rate() > 0 && decoder->lengthFrames() > 0
                         ? static_cast<double>(decoder->lengthFrames()) / decoder->rate()
                         : 0.0;
    if (seconds <= 0) {
        why = "no sound in it";
        return false;
    }
    // With a last element at 95.5 s, a file of 90 s is refused. When no map is known the need is 0
    // and a file with any sound passes.
    float needed = beatMapSeconds(songName);
    if (seconds < needed) {
        why = "it lasts " + std::to_string(seconds) + " s and its beat map " + std::to_string(needed) + " s";
        return false;
    }
    return true;
}

float DownScript::beatMapSeconds(const std::string& songName) const {
    // Several list rows may play the same audio, so the latest element over all their maps
    // decides.
    float latest = 0;
    for (const SongListData& row : SongListEntity::getInstance().dataList) {
        // Local rows and rows whose beat-map name could not be a plain file name add nothing to
        // the needed length.
        if (row.isLocal == 1 || row.song_mp3 != songName || !SongEntity::isPlainFileName(row.song_note)) continue;
        SongDataList map;
        if (row.isHotFixSong == 1) {
            // Not fetched yet (a menu preview comes first): the song is then only checked as MP3.
            std::string file = savePath + row.song_note + ".json";
            std::error_code ec;
            if (fs::is_regular_file(file, ec)) map = SongEntity::parseSongText(MyFileUtil::ReadFileByLine(file));
        } else if (std::optional<nlohmann::json> rows = TableJson::readTable(row.song_note)) {
            map = SongEntity::parseSongData(*rows);
        }
        for (const auto& d : map) latest = std::max(latest, d->Time);
    }
    return latest;
}

void DownScript::removeTemp(const std::string& songName) const {
    std::string temp = tempPath(songName);
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link is judged and removed as a link and what
    // it points to is left alone.
    fs::file_status st = fs::symlink_status(temp, ec);
    // Only what a download made: a folder in its place is not ours to delete.
    if (ec || fs::is_directory(st) || !fs::exists(st)) return;
    if (!fs::remove(temp, ec) && ec)
        Log::error("DownScript.down: cannot delete " + songName + ".temp: " + ec.message());
}

int64_t DownScript::maxFileBytes() const {
    double mb = Engine::current().settings().getDouble("download_max_mb", kDefaultMaxMb);
    // Written as a negation so that NaN falls back to the default too, along with zero and
    // negative settings.
    if (!(mb > 0)) mb = kDefaultMaxMb;
    mb = std::min(mb, 1024.0 * 1024.0);  // a terabyte is no cap at all, and keeps the bytes in range
    // A setting of 1.5 gives 1572864 bytes; the cap above gives 2^40, well within int64_t.
    return static_cast<int64_t>(mb * 1024 * 1024);
}

void DownScript::answer(const std::string& songName, DownResult result) {
    auto it = running_.find(songName);
    if (it == running_.end()) return;
    // Moved out first, because erasing the entry would destroy the callbacks before they run.
    std::vector<DownCallback> callbacks = std::move(it->second.callbacks);
    running_.erase(it);  // a callback may start the same song again
    for (auto& cb : callbacks) {
        if (!cb) continue;
        // Each callback has its own try, so one that throws does not keep the result from the
        // callers after it.
        try {
            cb(result);
        } catch (const std::exception& e) {
            Log::error(std::string("DownScript.down: a caller's answer failed: ") + e.what());
        }
    }
}

void DownScript::onDestroy() {
    // Transfers are cancelled before their temp files are removed, and the entries go last because
    // both loops read them.
    if (HttpClient* client = HttpClient::current())
        for (auto& [name, run] : running_) client->cancel(run.transfer);
    for (auto& [name, run] : running_) removeTemp(name);  // the cancelled transfer has closed it
    running_.clear();
    unregisterInstance(this);
}

}  // namespace bw
