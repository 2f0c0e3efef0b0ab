#include "net/DownScript.h"

#include <exception>
#include <filesystem>

#include "frame/Instance.h"
#include "net/NetNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/web/HttpClient.h"

namespace bw {
namespace fs = std::filesystem;

DownScript* DownScript::s_instance() { return instanceOf<DownScript>(); }

void DownScript::awake() { registerInstance(this); }

void DownScript::start() { preparePath(); }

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
    if (ec || !fs::is_directory(savePath)) {
        createSavePath = false;
        Log::error("DownScript.Start: cannot create the download folder: " +
                   (ec ? ec.message() : std::string("not a folder")));
    }
}

std::string DownScript::getDownUrl(const std::string& songName) const {
    if (!NetNames::isPlainFileName(songName)) return "";
    std::string host = Engine::current().settings().get("audio_host");
    if (host.empty()) return "";
    return "https://" + host + NetNames::carFolder + songName + ".mp3";
}

void DownScript::down(const std::string& songName, DownCallback callback, ProgressCallback onProgress) {
    try {
        preparePath();  // a call before the first frame still gets the folder
        auto same = running_.find(songName);
        if (same != running_.end()) {
            Log::info("DownScript.down: " + songName + " is already downloading; this call shares it");
            same->second.callbacks.push_back(std::move(callback));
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
        Running& run = running_[songName];
        run.callbacks.push_back(std::move(callback));
        if (onProgress) run.progress.push_back(std::move(onProgress));
        HttpRequest req;
        req.url = url;
        req.saveToFile = savePath + songName + ".temp";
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
    if (it == running_.end()) return;
    if (!r.ok()) {
        Log::error("DownScript.down: " + NetNames::forLog(getDownUrl(songName)) + " failed: " + r.error);
        // A request that never started is the "cannot be started" answer, not a network one.
        answer(songName, r.failure == HttpFailure::Setup ? DownResult::loading : DownResult::Fail);
        return;
    }
    for (auto& report : it->second.progress) report(1.0f);
    Log::info("DownScript.down: " + songName + " received");
    answer(songName, placeFile(songName));
}

DownScript::DownResult DownScript::placeFile(const std::string& songName) {
    std::string temp = savePath + songName + ".temp";
    std::string target = savePath + songName + ".mp3";
    std::error_code ec;
    if (!fs::is_regular_file(temp, ec)) {
        Log::error("DownScript.down: no downloaded file " + songName + ".temp");
        return DownResult::Error;
    }
    // One rename replaces an older file in one step: there is never a moment without either.
    fs::rename(temp, target, ec);
    if (ec) {
        Log::error("DownScript.down: cannot put " + songName + ".mp3 in place: " + ec.message());
        return DownResult::Error;
    }
    Log::info("DownScript.down: saved " + target);
    return DownResult::Success;
}

void DownScript::answer(const std::string& songName, DownResult result) {
    auto it = running_.find(songName);
    if (it == running_.end()) return;
    std::vector<DownCallback> callbacks = std::move(it->second.callbacks);
    running_.erase(it);  // a callback may start the same song again
    for (auto& cb : callbacks) {
        if (!cb) continue;
        try {
            cb(result);
        } catch (const std::exception& e) {
            Log::error(std::string("DownScript.down: a caller's answer failed: ") + e.what());
        }
    }
}

void DownScript::onDestroy() {
    if (HttpClient* client = HttpClient::current())
        for (auto& [name, run] : running_) client->cancel(run.transfer);
    running_.clear();
    unregisterInstance(this);
}

}  // namespace bw
