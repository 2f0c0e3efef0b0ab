// One request on its way: a curl easy handle with its body sink, progress
// and the time of the last byte seen. Made and answered by HttpClient on the
// main thread; between add and settle it is driven by HttpWorker's thread, and
// the main thread reads only its progress (atomics) until settled() is true.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <future>
#include <string>
#include <utility>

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
    // Starts emptying the body's file on a thread of its own: prepare() opens it without
    // dropping an earlier body. Meanwhile the first bytes wait in memory (up to
    // HttpLimits::earlyFileBytes); more of them, and closing the file, wait for it.
    void startEmptying();
    // The easy handle; null when the request never started.
    CURL* handle() const { return easy_; }

    // Marks the transfer finished from curl's code; a write-side failure recorded earlier wins.
    void finishFromCurl(int curlCode);
    // Marks the transfer finished with a failure of our own.
    void fail(HttpFailure failure, const std::string& error);
    bool finished() const { return finished_; }
    // Closes the file (a failed close turns success into File) and publishes the result:
    // the last thing the driving thread does with the transfer.
    void settle();
    // Whether settle() has run; once true the result may be taken on any thread.
    bool settled() const { return settled_.load(std::memory_order_acquire); }
    // Closes the file without answering (a cancelled transfer); false when the last bytes could not be written.
    bool closeFile();
    // Another descriptor of the body's open file, for the caller to close; -1 when there is none.
    int shareFileDescriptor() const;
    // Seconds since the last byte went either way (or since the start).
    double idleSeconds(Clock::time_point now) const;

    int64_t id() const { return id_; }
    // The engine frame in which the request was made; it is answered on a later one.
    int64_t startFrame() const { return startFrame_; }
    // The first frame that may deliver the answer: the one after the start unless moved later.
    int64_t answerFrame() const { return answerFrame_; }
    void setAnswerFrame(int64_t frame) { answerFrame_ = frame; }
    // Body bytes so far against the announced size.
    HttpProgress progress() const {
        return {received_.load(std::memory_order_relaxed), total_.load(std::memory_order_relaxed)};
    }
    // Hands over the result; only once settled.
    HttpResult takeResult() { return std::move(result_); }
    // Whether a headless frame has already waited for this answer; marks it waited for.
    bool markWaitedFor() { return std::exchange(waitedFor_, true); }
    // Hands over the callback; the transfer keeps none.
    Done takeCallback() { return std::move(done_); }

private:
    static size_t onWrite(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, int64_t dlTotal, int64_t dlNow, int64_t ulTotal, int64_t ulNow);
    static int onSslContext(CURL* easy, void* sslCtx, void* self);
    size_t write(const char* data, size_t n);
    // Waits for the file to be empty (emptying it here when nothing started to); false when it cannot be.
    bool awaitEmptied();
    // Whether the emptying started by startEmptying() is still running.
    bool stillEmptying() const;
    // Puts the bytes kept while the file was being emptied into it; false when they cannot be.
    bool writeEarly();
    bool statusIsSuccess() const;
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
    std::future<int> emptying_;  // the errno of emptying the file, 0 when it went well
    bool emptied_ = false;
    int emptyError_ = 0;
    std::string early_;  // the body's first bytes, kept until the file is empty
    std::string memory_;
    // Written by the driving thread, read by the main thread for progress.
    std::atomic<int64_t> received_{0}, total_{0};
    int64_t sent_ = 0;
    Clock::time_point lastActivity_;
    bool finished_ = false;
    std::atomic<bool> settled_{false};
    int64_t answerFrame_;     // main thread only
    bool waitedFor_ = false;  // main thread only
    HttpResult result_;
    HttpFailure writeFailure_ = HttpFailure::None;  // set by the body sink when it stops the transfer
    std::string writeError_;
    std::string closeError_;  // why the file could not be closed
};

}  // namespace bw
