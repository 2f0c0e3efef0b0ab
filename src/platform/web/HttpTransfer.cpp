#include "platform/web/HttpTransfer.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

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

}  // namespace

HttpTransfer::HttpTransfer(int64_t id, HttpRequest request, Done done, std::string extraCaFile, int64_t startFrame)
    : id_(id),
      request_(std::move(request)),
      done_(std::move(done)),
      extraCaFile_(std::move(extraCaFile)),
      startFrame_(startFrame),
      answerFrame_(startFrame + 1),
      lastActivity_(Clock::now()) {}

HttpTransfer::~HttpTransfer() {
    closeFile();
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
        file_ = std::fopen(request_.saveToFile.c_str(), "wb");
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
    if (!extraCaFile_.empty()) {
        // A shared cached store would keep one file's certificates for the next request.
        curl_easy_setopt(easy_, CURLOPT_CA_CACHE_TIMEOUT, 0L);
        curl_easy_setopt(easy_, CURLOPT_SSL_CTX_FUNCTION, &HttpTransfer::onSslContext);
        curl_easy_setopt(easy_, CURLOPT_SSL_CTX_DATA, this);
    }
    for (auto& [name, value] : request_.headers) headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
    if (headers_) curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    if (request_.method == "POST") {
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data());
    }
    return true;
}

// Trusts the extra CA file besides the system's: curl has already loaded the
// default bundle into this context's store when it calls here.
int HttpTransfer::onSslContext(CURL*, void* sslCtx, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslCtx));
    if (!store || X509_STORE_load_file(store, t->extraCaFile_.c_str()) != 1)
        Log::warn("HttpClient: the extra CA file cannot be read: " + t->extraCaFile_);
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
        if (std::fwrite(data, 1, n, file_) != n) {
            writeFailure_ = HttpFailure::File;
            writeError_ = "cannot write " + request_.saveToFile + ": " + std::strerror(errno);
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
    static_cast<HttpTransfer*>(self)->lastActivity_ = Clock::now();
    return size * count;
}

int HttpTransfer::onProgress(void* self, int64_t dlTotal, int64_t, int64_t, int64_t ulNow) {
    auto* t = static_cast<HttpTransfer*>(self);
    if (ulNow != t->sent_) {
        t->sent_ = ulNow;
        t->lastActivity_ = Clock::now();
    }
    if (dlTotal > 0) t->total_ = dlTotal;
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

bool HttpTransfer::closeFile() {
    if (!file_) return true;
    bool ok = std::fclose(file_) == 0;
    if (!ok) closeError_ = std::strerror(errno);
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
