// The certificates a secure request trusts: the system's (the CA bundle and
// folder curl was built to use) and the setting "extra_ca_file" besides.
// Reading the system bundle costs more than a whole download from a near
// server, so one store is built for the process and handed to every
// connection; it is built again as soon as the extra file is another or
// either file has changed, so a connection always trusts what the files hold
// when it is made.
#pragma once
#include <sys/types.h>

#include <ctime>
#include <mutex>
#include <string>

typedef struct x509_store_st X509_STORE;
typedef struct ssl_ctx_st SSL_CTX;

namespace bw {

class HttpTrust {
public:
    // The process's one store, shared by every transfer thread.
    static HttpTrust& shared();
    HttpTrust(const HttpTrust&) = delete;
    HttpTrust& operator=(const HttpTrust&) = delete;

    // Gives a connection's context the store that trusts the system's certificates and
    // `extraCaFile` ("" for none). False when the system's cannot be read, which refuses
    // the connection as curl does; `extraReadable` tells whether the extra file went in.
    bool install(SSL_CTX* ctx, const std::string& extraCaFile, bool* extraReadable);

private:
    HttpTrust();

    // What a file looked like when it was read; a missing file is all zeros.
    struct Seen {
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = 0;
        timespec mtime{};
        bool operator==(const Seen& o) const;
    };
    static Seen look(const std::string& path);
    void rebuild(const std::string& extraCaFile);  // under the lock

    std::string systemFile_, systemFolder_;  // curl's defaults; either may be empty
    std::mutex m_;
    X509_STORE* store_ = nullptr;
    bool built_ = false, extraReadable_ = false;
    std::string extraFile_;
    Seen systemSeen_, extraSeen_;
};

}  // namespace bw
