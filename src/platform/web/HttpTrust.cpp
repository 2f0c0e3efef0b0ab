#include "platform/web/HttpTrust.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <sys/stat.h>

namespace bw {

bool HttpTrust::Seen::operator==(const Seen& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec;
}

HttpTrust::HttpTrust() {
    // The places curl reads when it is given none, so exactly the same authorities are trusted.
    if (CURL* probe = curl_easy_init()) {
        char* file = nullptr;
        char* folder = nullptr;
        if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &file) == CURLE_OK && file) systemFile_ = file;
        if (curl_easy_getinfo(probe, CURLINFO_CAPATH, &folder) == CURLE_OK && folder) systemFolder_ = folder;
        curl_easy_cleanup(probe);
    }
}

HttpTrust& HttpTrust::shared() {
    // Never freed: a transfer thread of a static engine may still connect while the
    // program ends, and OpenSSL may be gone by the time statics are destroyed.
    static HttpTrust* trust = new HttpTrust();
    return *trust;
}

HttpTrust::Seen HttpTrust::look(const std::string& path) {
    Seen s;
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return s;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtime = st.st_mtim;
    return s;
}

bool HttpTrust::install(SSL_CTX* ctx, const std::string& extraCaFile, bool* extraReadable) {
    Seen system = look(systemFile_);
    Seen extra = look(extraCaFile);
    std::lock_guard<std::mutex> lock(m_);
    if (!built_ || extraCaFile != extraFile_ || !(system == systemSeen_) || !(extra == extraSeen_)) {
        systemSeen_ = system;
        extraSeen_ = extra;
        rebuild(extraCaFile);
    }
    if (extraReadable) *extraReadable = extraReadable_;
    if (!store_) return false;
    // The context takes its own reference: a rebuild while it connects leaves it its store.
    SSL_CTX_set1_cert_store(ctx, store_);
    return true;
}

void HttpTrust::rebuild(const std::string& extraCaFile) {
    // Connections made with the old store keep their own references to it.
    X509_STORE_free(store_);
    store_ = nullptr;
    built_ = true;
    extraFile_ = extraCaFile;
    extraReadable_ = false;
    X509_STORE* store = X509_STORE_new();
    if (!store) return;
    bool ok = (systemFile_.empty() || X509_STORE_load_file(store, systemFile_.c_str()) == 1) &&
              (systemFolder_.empty() || X509_STORE_load_path(store, systemFolder_.c_str()) == 1);
    if (!ok) {
        X509_STORE_free(store);
        ERR_clear_error();  // not to be taken for the connection's own error
        return;
    }
    // The flags curl gives the store it fills itself: trusted issuers first, and an
    // intermediate in the store is an anchor as a root is.
    X509_STORE_set_flags(store, X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
    extraReadable_ = extraCaFile.empty() || X509_STORE_load_file(store, extraCaFile.c_str()) == 1;
    if (!extraReadable_) ERR_clear_error();
    store_ = store;
}

}  // namespace bw
