// The engine's web requests: libcurl's multi interface, polled once per
// frame. Certificates are verified (the setting "extra_ca_file" names a CA
// file trusted besides the system's) and a redirect from https is followed
// only to https; a request that receives nothing for
// "net_stall_seconds" (default 30) fails. Every answer, failures included,
// reaches its callback on the main thread on a frame after the one that
// started it.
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

    // Advances every transfer, fails stalled ones and delivers finished answers.
    void tick(float dt) override;

    // Longest a frame's poll keeps reading while bytes keep arriving.
    static constexpr int kPerformBudgetMicros = 4000;

private:
    void perform();
    void collectFinished();
    int64_t receivedTotal() const;
    void failStalled();
    void deliverFinished();
    double stallSeconds() const;

    void* multi_ = nullptr;
    std::map<int64_t, std::unique_ptr<HttpTransfer>> transfers_;
    int64_t nextId_ = 1;
};

// Adds the web client to the engine as an owned system (once).
void installWeb(Engine& engine);

}  // namespace bw
