#include "platform/web/HttpTransfer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <openssl/ssl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/web/HttpTrust.h"

namespace bw {
namespace {

std::string schemeHead(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return head;
}

bool hasWebScheme(const std::string& url) {
    std::string head = schemeHead(url);
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

bool isHttps(const std::string& url) { return schemeHead(url).rfind("https://", 0) == 0; }

// A full disk or quota is the file's fault, not the request's.
bool isOutOfSpace(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

// fopen's "wb" without its truncation, which emptyRegularFile() does later.
std::FILE* openWithoutEmptying(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        int err = errno;
        ::close(fd);
        errno = err;
    }
    return f;
}

// Drops an earlier body; answers 0 or the errno. Only a regular file has bytes to drop
// (a device such as /dev/full has none).
int emptyRegularFile(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return 0;
    return ::ftruncate(fd, 0) == 0 ? 0 : errno;
}

}  // namespace

HttpTransfer::HttpTransfer(int64_t id, HttpRequest request, Done done, std::string extraCaFile, int64_t startFrame)
    : id_(id),
      request_(std::move(request)),
      done_(std::move(done)),
      extraCaFile_(std::move(extraCaFile)),
      startFrame_(startFrame),
      lastActivity_(Clock::now()),
      answerFrame_(startFrame + 1) {}

HttpTransfer::~HttpTransfer() {
    closeFile();
    // The handle goes before the header list, because curl uses the list without copying it.
    if (easy_) curl_easy_cleanup(easy_);
    if (headers_) curl_slist_free_all(headers_);
}

bool HttpTransfer::prepare() {
    if (!hasWebScheme(request_.url)) {
        fail(HttpFailure::Setup, "only http and https addresses are fetched");
        return false;
    }
    if (request_.method != "GET" && request_.method != "POST") {
        fail(HttpFailure::Setup, "unsupported method " + request_.method);
        return false;
    }
    if (!request_.saveToFile.empty()) {
        // Opened here, so a file that cannot be made fails at once, but emptied beside the
        // connection's set-up: dropping an earlier song's megabytes takes longer than a frame
        // and than a near server's handshake.
        file_ = openWithoutEmptying(request_.saveToFile);
        if (!file_) {
            int err = errno;
            fail(isOutOfSpace(err) ? HttpFailure::File : HttpFailure::Setup,
                 "cannot create " + request_.saveToFile + ": " + std::strerror(err));
            return false;
        }
    }
    easy_ = curl_easy_init();
    if (!easy_) {
        fail(HttpFailure::Setup, "cannot make a transfer");
        return false;
    }
    curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request is never moved to plain http, where anyone on the way could swap the body.
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, isHttps(request_.url) ? "https" : "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, HttpLimits::maxRedirects);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Beatway");
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::onWrite);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::onProgress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
    // Larger reads than curl's 16 kB default: fewer trips through the body sink.
    curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, HttpLimits::receiveBuffer);
    // curl refuses an announced length over the cap before a byte is kept; write() checks the rest.
    if (bodyCap() > 0) curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(bodyCap()));
    // curl loads no certificates of its own: each connection gets the process's shared
    // store (the system's and the extra file) in onSslContext.
    curl_easy_setopt(easy_, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(easy_, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(easy_, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(easy_, CURLOPT_SSL_CTX_FUNCTION, &HttpTransfer::onSslContext);
    curl_easy_setopt(easy_, CURLOPT_SSL_CTX_DATA, this);
    for (auto& [name, value] : request_.headers) headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
    if (headers_) curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    if (request_.method == "POST") {
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data());
    }
    return true;
}

// Gives the connection the shared store, which trusts the system's certificates and the
// extra CA file; without the system's, as curl with an unreadable bundle, nothing is trusted.
int HttpTransfer::onSslContext(CURL*, void* sslCtx, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    bool extraReadable = false;
    if (!HttpTrust::shared().install(static_cast<SSL_CTX*>(sslCtx), t->extraCaFile_, &extraReadable)) {
        Log::warn("HttpClient: the system's certificates cannot be read");
        return CURLE_SSL_CACERT_BADFILE;
    }
    if (!extraReadable) Log::warn("HttpClient: the extra CA file cannot be read: " + t->extraCaFile_);
    return CURLE_OK;
}

bool HttpTransfer::statusIsSuccess() const {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    return status >= 200 && status < 300;
}

size_t HttpTransfer::onWrite(char* data, size_t size, size_t count, void* self) {
    return static_cast<HttpTransfer*>(self)->write(data, size * count);
}

size_t HttpTransfer::write(const char* data, size_t n) {
    lastActivity_ = Clock::now();
    // Only a successful answer goes into the file; an error page is kept for the log.
    if (file_ && statusIsSuccess()) {
        if (request_.maxFileBytes > 0 && received_.load() + static_cast<int64_t>(n) > request_.maxFileBytes) {
            writeFailure_ = HttpFailure::TooLarge;
            writeError_ = "the answer is larger than " + std::to_string(request_.maxFileBytes) + " bytes";
            return 0;
        }
        // While the earlier body is still being dropped the first bytes wait in memory, so the
        // connection is read at the network's pace from its first byte.
        if (stillEmptying() && early_.size() + n <= static_cast<size_t>(HttpLimits::earlyFileBytes)) {
            early_.append(data, n);
            received_ += static_cast<int64_t>(n);
            return n;
        }
        if (!awaitEmptied() || !writeEarly() || std::fwrite(data, 1, n, file_) != n) {
            writeFailure_ = HttpFailure::File;
            writeError_ = "cannot write " + request_.saveToFile + ": " +
                          std::strerror(emptyError_ ? emptyError_ : errno);
            return 0;
        }
        received_ += static_cast<int64_t>(n);
        return n;
    }
    int64_t cap = file_ ? HttpLimits::maxErrorBody : HttpLimits::maxMemoryBody;
    if (static_cast<int64_t>(memory_.size() + n) > cap) {
        if (file_) return n;  // the rest of an error page is not needed
        writeFailure_ = HttpFailure::TooLarge;
        writeError_ = "the answer is larger than " + std::to_string(cap) + " bytes";
        return 0;
    }
    memory_.append(data, n);
    received_ += static_cast<int64_t>(n);
    return n;
}

size_t HttpTransfer::onHeader(char*, size_t size, size_t count, void* self) {
    // Headers count as activity although they add nothing to the received bytes.
    static_cast<HttpTransfer*>(self)->lastActivity_ = Clock::now();
    return size * count;
}

int HttpTransfer::onProgress(void* self, int64_t dlTotal, int64_t, int64_t, int64_t ulNow) {
    auto* t = static_cast<HttpTransfer*>(self);
    // curl also calls this while nothing moves, so only a changed upload count renews the activity
    // time. Without it, a long upload would be taken for a stall.
    if (ulNow != t->sent_) {
        t->sent_ = ulNow;
        t->lastActivity_ = Clock::now();
    }
    // A size of 0 means unknown and must not overwrite one already learnt.
    if (dlTotal > 0) t->total_ = dlTotal;
    // Any other value would make curl abort the transfer.
    return 0;
}

double HttpTransfer::idleSeconds(Clock::time_point now) const {
    return std::chrono::duration<double>(now - lastActivity_).count();
}

void HttpTransfer::finishFromCurl(int curlCode) {
    if (finished_) return;
    finished_ = true;
    long status = 0;
    if (easy_) curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    result_.status = static_cast<int>(status);
    result_.received = received_;
    result_.body = std::move(memory_);
    if (writeFailure_ != HttpFailure::None) {
        result_.failure = writeFailure_;
        result_.error = writeError_;
    } else if (curlCode == CURLE_FILESIZE_EXCEEDED) {
        result_.failure = HttpFailure::TooLarge;
        result_.error = "the answer is larger than " + std::to_string(bodyCap()) + " bytes";
    } else if (curlCode != CURLE_OK) {
        // curl's own message names no host, unlike its detailed error buffer.
        result_.failure = HttpFailure::Network;
        result_.error = curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (status >= 400) {
        result_.failure = HttpFailure::Status;
        result_.error = "HTTP " + std::to_string(status);
    }
    if (result_.ok() && total_.load() <= 0) total_ = received_.load();
}

void HttpTransfer::fail(HttpFailure failure, const std::string& error) {
    if (finished_) return;
    finished_ = true;
    result_.failure = failure;
    result_.error = error;
    result_.received = received_;
    // A status can exist even for a failure: a download that stalls halfway keeps its 200 beside
    // Stalled. Without a handle the status stays 0.
    if (easy_) {
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        result_.status = static_cast<int>(status);
    }
}

int64_t HttpTransfer::bodyCap() const {
    if (request_.saveToFile.empty()) return HttpLimits::maxMemoryBody;
    return request_.maxFileBytes;
}

void HttpTransfer::startEmptying() {
    if (!file_ || emptied_ || emptying_.valid()) return;
    try {
        emptying_ = std::async(std::launch::async, &emptyRegularFile, ::fileno(file_));
    } catch (const std::system_error&) {
        // No thread to spare: the first byte then empties it itself.
    }
}

bool HttpTransfer::stillEmptying() const {
    return !emptied_ && emptying_.valid() && emptying_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool HttpTransfer::writeEarly() {
    if (early_.empty()) return true;
    bool ok = std::fwrite(early_.data(), 1, early_.size(), file_) == early_.size();
    std::string().swap(early_);
    return ok;
}

bool HttpTransfer::awaitEmptied() {
    if (!file_ || emptied_) return emptyError_ == 0;
    emptyError_ = emptying_.valid() ? emptying_.get() : emptyRegularFile(::fileno(file_));
    emptied_ = true;
    return emptyError_ == 0;
}

int HttpTransfer::shareFileDescriptor() const { return file_ ? ::fcntl(::fileno(file_), F_DUPFD_CLOEXEC, 0) : -1; }

bool HttpTransfer::closeFile() {
    if (!file_) return true;
    // Also a request that got no body, or was dropped before it began, leaves the file created
    // anew; and the file is not closed while the emptying may still use it.
    bool emptied = awaitEmptied();
    bool early = emptied && writeEarly();
    int earlyError = errno;
    bool ok = std::fclose(file_) == 0;
    if (!ok) closeError_ = std::strerror(errno);
    if (!emptied || !early) {
        ok = false;
        closeError_ = std::strerror(emptied ? earlyError : emptyError_);
    }
    file_ = nullptr;
    return ok;
}

void HttpTransfer::settle() {
    // The last buffered bytes reach the disk only here.
    if (!closeFile() && result_.ok()) {
        result_.failure = HttpFailure::File;
        result_.error = "cannot write " + request_.saveToFile + ": " + closeError_;
    }
    settled_.store(true, std::memory_order_release);
}

}  // namespace bw
