#include "platform/web/HttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <exception>
#include <mutex>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/web/HttpTransfer.h"
#include "platform/web/HttpWorker.h"

namespace bw {
namespace {

// curl's global setup has to come before any other curl call, and call_once keeps it to a single
// run however many clients are made.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

Settings* liveSettings() {
    Engine* e = Engine::currentOrNull();
    return e ? &e->settings() : nullptr;
}

}  // namespace

HttpClient::HttpClient() { globalInit(); }

HttpClient::~HttpClient() {
    // The thread lets go of every transfer before they are freed.
    worker_.reset();
    transfers_.clear();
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
    // A setting of zero or less would fail every request at once, so it falls back to the default
    // of 30 seconds.
    return v > 0 ? v : HttpLimits::defaultStallSeconds;
}

bool HttpClient::waitsForAnswers() const {
    if (waitsForAnswers_) return *waitsForAnswers_;
    Engine* e = Engine::currentOrNull();
    return e && e->headless();
}

HttpWorker* HttpClient::worker() {
    if (!worker_) worker_ = std::make_unique<HttpWorker>();
    return worker_->ok() ? worker_.get() : nullptr;
}

int64_t HttpClient::start(HttpRequest request, Done done) {
    int64_t id = nextId_++;
    Settings* s = liveSettings();
    std::string extraCa = s ? s->get("extra_ca_file") : std::string();
    auto t = std::make_shared<HttpTransfer>(id, std::move(request), std::move(done), extraCa, Time::frameCount());
    bool handedOver = false;
    if (t->prepare()) {
        if (HttpWorker* w = worker()) {
            w->setStallSeconds(stallSeconds());
            if (waitsForAnswers()) t->setAnswerFrame(t->startFrame() + 2);
            w->add(t);  // from here on the thread owns every field but the progress
            handedOver = true;
        } else {
            t->fail(HttpFailure::Setup, "no transfer pool");
        }
    }
    // A request that never reached the thread is answered from here.
    if (!handedOver) t->settle();
    transfers_.emplace(id, std::move(t));
    return id;
}

bool HttpClient::cancel(int64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return false;
    std::shared_ptr<HttpTransfer> t = std::move(it->second);
    transfers_.erase(it);
    // A settled transfer is no longer the thread's; any other is taken back (and its file
    // closed) before this returns, so the caller may delete what it was writing.
    if (!t->settled() && worker_) worker_->remove(t);
    return true;
}

std::optional<HttpProgress> HttpClient::progress(int64_t id) const {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return std::nullopt;
    return it->second->progress();
}

void HttpClient::tick(float) {
    if (transfers_.empty()) return;
    if (worker_) worker_->setStallSeconds(stallSeconds());
    if (waitsForAnswers()) waitForNewAnswers();
    deliverFinished();
}

void HttpClient::waitForNewAnswers() {
    // Each request is waited for once, on the first frame it may be answered on: a long
    // download or a hung server then runs on between frames as in a window.
    std::vector<HttpTransfer*> fresh;
    const int64_t frame = Time::frameCount();
    for (auto& [id, t] : transfers_)
        if (t->answerFrame() <= frame && !t->markWaitedFor() && !t->settled()) fresh.push_back(t.get());
    if (fresh.empty() || !worker_) return;
    worker_->waitUntilSettled(fresh, std::chrono::milliseconds(kHeadlessWaitMs));
}

void HttpClient::deliverFinished() {
    // Taken out first: a callback may start or cancel requests.
    std::vector<std::shared_ptr<HttpTransfer>> ready;
    int64_t frame = Time::frameCount();
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (it->second->settled() && it->second->answerFrame() <= frame) {
            ready.push_back(std::move(it->second));
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& t : ready) {
        HttpResult result = t->takeResult();
        Done done = t->takeCallback();
        t.reset();  // the handle is freed before the caller looks at the file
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
