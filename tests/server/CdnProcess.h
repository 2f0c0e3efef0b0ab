// Runs the real beatway-cdn program for a test: on 127.0.0.1 and a free port,
// its output collected line by line (or left unread, as a stalled log reader
// would), stopped (SIGTERM, then SIGKILL) by the test or at the latest when
// the object goes.
#pragma once
#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestCert.h"

namespace bw::test {

struct CdnProcessOptions {
    std::string root, certFile, keyFile;
    std::string signingKey;              // given in BEATWAY_CDN_SIGNING_KEY unless empty
    std::vector<std::string> extraArgs;  // appended to the command line
    std::vector<std::string> env;        // "NAME=VALUE" entries added to the environment (last one wins)
    int outputPipeBytes = 0;             // > 0: the output pipe holds only about this much
};

// Serving `root` with `cert` and the signing key `key`.
inline CdnProcessOptions cdnOptions(const std::string& root, const TestCert& cert, const std::string& key) {
    CdnProcessOptions o;
    o.root = root;
    o.certFile = cert.certFile;
    o.keyFile = cert.keyFile;
    o.signingKey = key;
    return o;
}

class CdnProcess {
public:
    CdnProcess() = default;
    ~CdnProcess();
    CdnProcess(const CdnProcess&) = delete;
    CdnProcess& operator=(const CdnProcess&) = delete;

    // Starts the program and waits at most 10 s for it to say where it listens.
    bool start(const CdnProcessOptions& options);
    int port() const { return port_; }
    // "127.0.0.1:PORT".
    std::string hostPort() const { return "127.0.0.1:" + std::to_string(port_); }
    // Output lines so far.
    std::vector<std::string> lines() const;
    // Lines that contain `fragment`.
    int count(const std::string& fragment) const;
    // Waits at most `seconds` for a line containing `fragment`.
    bool waitForLine(const std::string& fragment, double seconds) const;
    // Stops (true) or resumes reading the program's output.
    void stallOutput(bool stalled) { stalled_ = stalled; }
    // Stops the program; answers its exit status (-1 when it was not running).
    int stop();

    // Runs the program with `args` until it ends (at most `seconds`); answers its exit
    // status and fills `output` with what it wrote.
    static int runToEnd(const std::vector<std::string>& args, const std::vector<std::string>& env, std::string& output,
                        double seconds);

private:
    static pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int& outFd,
                       int pipeBytes = 0);
    void readOutput(int fd);

    pid_t pid_ = -1;
    int port_ = 0;
    std::thread reader_;
    std::atomic<bool> stalled_{false};
    mutable std::mutex m_;
    std::vector<std::string> lines_;
};

}  // namespace bw::test
