// One request on its way: a curl easy handle with its body sink, progress
// and the time of the last byte seen. Owned and driven by HttpClient.
#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/web/HttpRequest.h"

typedef void CURL;
struct curl_slist;

namespace bw {

class HttpTransfer {
public:
    using Clock = std::chrono::steady_clock;
    using Done = std::function<void(const HttpResult&)>;

    HttpTransfer(int64_t id, HttpRequest request, Done done, std::string extraCaFile, int64_t startFrame);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Builds the easy handle; false (and finished with Setup) when the request cannot be started.
    bool prepare();
    // The easy handle; null when the request never started.
    CURL* handle() const { return easy_; }

    // Marks the transfer finished from curl's code; a write-side failure recorded earlier wins.
    void finishFromCurl(int curlCode);
    // Marks the transfer finished with a failure of our own.
    void fail(HttpFailure failure, const std::string& error);
    bool finished() const { return finished_; }
    // Seconds since the last byte went either way (or since the start).
    double idleSeconds(Clock::time_point now) const;

    int64_t id() const { return id_; }
    // The engine frame in which the request was made; it is answered on a later one.
    int64_t startFrame() const { return startFrame_; }
    // Body bytes so far against the announced size.
    HttpProgress progress() const { return {received_, total_}; }
    // Closes the file (a failed close turns success into File) and hands over the result.
    HttpResult takeResult();
    // Hands over the callback; the transfer keeps none.
    Done takeCallback() { return std::move(done_); }

private:
    static size_t onWrite(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, int64_t dlTotal, int64_t dlNow, int64_t ulTotal, int64_t ulNow);
    static int onSslContext(CURL* easy, void* sslCtx, void* self);
    size_t write(const char* data, size_t n);
    bool statusIsSuccess() const;
    bool closeFile();  // false when the last bytes could not be written
    // The body's cap in bytes: the memory cap, or a file request's own (0 = none).
    int64_t bodyCap() const;

    int64_t id_;
    HttpRequest request_;
    Done done_;
    std::string extraCaFile_;
    int64_t startFrame_;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::FILE* file_ = nullptr;
    std::string memory_;
    int64_t received_ = 0, total_ = 0, sent_ = 0;
    Clock::time_point lastActivity_;
    bool finished_ = false;
    HttpResult result_;
    HttpFailure writeFailure_ = HttpFailure::None;  // set by the body sink when it stops the transfer
    std::string writeError_;
    std::string closeError_;  // why the file could not be closed
};

}  // namespace bw
