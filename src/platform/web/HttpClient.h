// The engine's web requests. Transfers run on a thread of their own
// (HttpWorker: libcurl's multi interface, bodies written straight to their
// file), so a download keeps the network's pace at any frame rate; the frame
// sees only progress and answers. Certificates are verified (the setting
// "extra_ca_file" names a CA file trusted besides the system's) and a redirect
// from https is followed only to https; a request that receives nothing for
// "net_stall_seconds" (default 30) fails. Every answer, failures included,
// reaches its callback on the main thread on a frame after the one that
// started it. A headless engine steps frames faster than real time, so there
// a request that went to the network is answered from the second frame after
// it (the first was the connection's when transfers were polled by the
// frame), and that frame waits up to a second for the answer: a quick one (a
// refused connection, a small body on a near server) then always arrives on
// it, and a run repeats whatever the machine's load.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/web/HttpRequest.h"

namespace bw {

class HttpTransfer;
class HttpWorker;

class HttpClient : public EngineSystem {
public:
    using Done = std::function<void(const HttpResult&)>;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client installed on the live engine, or null.
    static HttpClient* current();
    // The client of the live engine, installed on first use; null without an engine.
    static HttpClient* ensure();

    // Starts a request and answers its id (> 0). `done` runs exactly once on a later
    // frame unless the request is cancelled; a request that cannot start fails with Setup.
    int64_t start(HttpRequest request, Done done);
    // Drops a request without calling its callback; false when it is not running.
    bool cancel(int64_t id);
    // Progress of a running request; none once it has been answered.
    std::optional<HttpProgress> progress(int64_t id) const;
    // Requests started and not yet answered.
    size_t activeCount() const { return transfers_.size(); }
    // Requests started since the client was made.
    int64_t startedCount() const { return nextId_ - 1; }

    // Delivers the answers the transfer thread has finished.
    void tick(float dt) override;

    // Whether frames wait for answers as described above: by default when the engine is
    // headless. A program that steps a headless engine in real time, as a window does,
    // turns it off.
    bool waitsForAnswers() const;
    void setWaitsForAnswers(bool on) { waitsForAnswers_ = on; }

    // Longest a headless frame waits for the answers due on it.
    static constexpr int kHeadlessWaitMs = 1000;

private:
    void waitForNewAnswers();
    void deliverFinished();
    double stallSeconds() const;
    // The transfer thread, started with the first request that reaches the network.
    HttpWorker* worker();

    std::optional<bool> waitsForAnswers_;  // unset: the engine's headless()
    std::unique_ptr<HttpWorker> worker_;
    // Started and not yet answered; shared with the transfer thread while it drives them.
    std::map<int64_t, std::shared_ptr<HttpTransfer>> transfers_;
    int64_t nextId_ = 1;
};

// Adds the web client to the engine as an owned system (once).
void installWeb(Engine& engine);

}  // namespace bw
