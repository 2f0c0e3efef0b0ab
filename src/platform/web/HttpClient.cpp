#include "platform/web/HttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <exception>
#include <mutex>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/web/HttpTransfer.h"

namespace bw {
namespace {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

Settings* liveSettings() {
    Engine* e = Engine::currentOrNull();
    return e ? &e->settings() : nullptr;
}

}  // namespace

HttpClient::HttpClient() {
    globalInit();
    multi_ = curl_multi_init();
    if (!multi_) Log::error("HttpClient: cannot make the transfer pool; every request will fail");
}

HttpClient::~HttpClient() {
    for (auto& [id, t] : transfers_)
        if (t->handle() && multi_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->handle());
    transfers_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient* HttpClient::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<HttpClient>() : nullptr;
}

HttpClient* HttpClient::ensure() {
    Engine* e = Engine::currentOrNull();
    if (!e) return nullptr;
    installWeb(*e);
    return e->findSystem<HttpClient>();
}

void installWeb(Engine& engine) {
    if (!engine.findSystem<HttpClient>()) engine.addOwnedSystem(std::make_unique<HttpClient>());
}

double HttpClient::stallSeconds() const {
    Settings* s = liveSettings();
    double v = s ? s->getDouble("net_stall_seconds", HttpLimits::defaultStallSeconds) : HttpLimits::defaultStallSeconds;
    return v > 0 ? v : HttpLimits::defaultStallSeconds;
}

int64_t HttpClient::start(HttpRequest request, Done done) {
    int64_t id = nextId_++;
    Settings* s = liveSettings();
    std::string extraCa = s ? s->get("extra_ca_file") : std::string();
    auto t = std::make_unique<HttpTransfer>(id, std::move(request), std::move(done), extraCa, Time::frameCount());
    if (!multi_) {
        t->fail(HttpFailure::Setup, "no transfer pool");
    } else if (t->prepare()) {
        CURLMcode rc = curl_multi_add_handle(static_cast<CURLM*>(multi_), t->handle());
        if (rc != CURLM_OK) t->fail(HttpFailure::Setup, curl_multi_strerror(rc));
    }
    transfers_.emplace(id, std::move(t));
    return id;
}

bool HttpClient::cancel(int64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return false;
    if (it->second->handle() && multi_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->handle());
    transfers_.erase(it);
    return true;
}

std::optional<HttpProgress> HttpClient::progress(int64_t id) const {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return std::nullopt;
    return it->second->progress();
}

void HttpClient::tick(float) {
    if (transfers_.empty()) return;
    perform();
    failStalled();
    deliverFinished();
}

int64_t HttpClient::receivedTotal() const {
    int64_t sum = 0;
    for (auto& [id, t] : transfers_) sum += t->progress().received;
    return sum;
}

void HttpClient::perform() {
    if (!multi_) return;
    auto* multi = static_cast<CURLM*>(multi_);
    // One pass moves only what the sockets hold at this moment, so a large
    // download would be paced by the frame rate and the socket buffer. While
    // bytes keep coming, the frame gives the transfers a little longer.
    const auto until = HttpTransfer::Clock::now() + std::chrono::microseconds(kPerformBudgetMicros);
    while (true) {
        int64_t before = receivedTotal();
        int running = 0;
        curl_multi_perform(multi, &running);
        collectFinished();
        if (running == 0 || receivedTotal() == before) break;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - HttpTransfer::Clock::now()).count();
        if (left <= 0) break;
        curl_multi_wait(multi, nullptr, 0, 1, nullptr);
    }
}

void HttpClient::collectFinished() {
    auto* multi = static_cast<CURLM*>(multi_);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (auto& [id, t] : transfers_) {
            if (t->handle() == msg->easy_handle) {
                t->finishFromCurl(msg->data.result);
                break;
            }
        }
    }
}

void HttpClient::failStalled() {
    double limit = stallSeconds();
    auto now = HttpTransfer::Clock::now();
    for (auto& [id, t] : transfers_) {
        if (t->finished() || t->idleSeconds(now) < limit) continue;
        t->fail(HttpFailure::Stalled, "nothing received for " + std::to_string(static_cast<int>(limit)) + " s");
    }
}

void HttpClient::deliverFinished() {
    // Taken out first: a callback may start or cancel requests.
    std::vector<std::unique_ptr<HttpTransfer>> ready;
    int64_t frame = Time::frameCount();
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (it->second->finished() && it->second->startFrame() < frame) {
            if (it->second->handle() && multi_)
                curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->handle());
            ready.push_back(std::move(it->second));
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& t : ready) {
        HttpResult result = t->takeResult();
        Done done = t->takeCallback();
        t.reset();  // the file is closed and the handle freed before the caller looks at them
        if (!done) continue;
        try {
            done(result);
        } catch (const std::exception& e) {
            Log::error(std::string("HttpClient: a request's callback failed: ") + e.what());
        } catch (...) {
            Log::error("HttpClient: a request's callback failed");
        }
    }
}

}  // namespace bw
