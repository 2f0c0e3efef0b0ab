// A program run by a test (the leaderboard server, redis-server): its output
// collected line by line, stopped (SIGTERM, then SIGKILL) by the test or at the
// latest when the object goes.
#pragma once
#include <sys/types.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bw::test {

class RankChildProcess {
public:
    RankChildProcess() = default;
    ~RankChildProcess();
    RankChildProcess(const RankChildProcess&) = delete;
    RankChildProcess& operator=(const RankChildProcess&) = delete;

    // Starts `program` (found on PATH when it has no slash) with `args`; `env` entries
    // ("NAME=VALUE") are added to this process's environment.
    bool start(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& env = {});
    bool running() const { return pid_ > 0; }
    std::vector<std::string> lines() const;
    std::string output() const;
    // Waits at most `seconds` for a line containing `fragment`; the line, or "" when none came.
    std::string waitForLine(const std::string& fragment, double seconds) const;
    // Waits at most `seconds` for the program to end by itself; its exit status, or -2 when still running.
    int waitExit(double seconds);
    // Stops the program; its exit status (-1 when it was not running).
    int stop();

private:
    void readOutput(int fd);

    pid_t pid_ = -1;
    std::thread reader_;
    mutable std::mutex m_;
    std::vector<std::string> lines_;
};

// A port on 127.0.0.1 that was free a moment ago.
int freeLoopbackPort();

}  // namespace bw::test
