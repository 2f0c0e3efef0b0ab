/*
 * Spawns a program with its standard output and error joined in one pipe, which a reader thread
 * splits into lines. The lines are shared under m_, so a test can search them while the program
 * still writes. The process id has no lock, so starting, waiting and stopping belong to one
 * thread. Reaping the program also joins the reader, so the output is complete once an exit status
 * has been returned.
 */
#include "rank_child_process.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace bw::test {
namespace {

using SteadyClock = std::chrono::steady_clock;

// "A=b=c" gives "A"; an entry without '=' is its own name.
std::string nameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

}  // namespace

bool RankChildProcess::start(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<std::string>& env) {
    int fds[2];
    // Close-on-exec keeps both ends out of other programs started meanwhile; a stray write end
    // would hold back the end of the output. The copies made by dup2 lack the flag and survive.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    std::vector<std::string> argStore = {program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    auto add = [&](const std::string& entry) {
        // Removing the old entry first lets the caller's value win over the inherited one.
        std::erase_if(envStore, [&](const std::string& e) { return nameOf(e) == nameOf(entry); });
        envStore.push_back(entry);
    };
    for (char** e = environ; *e; ++e) add(*e);
    for (auto& e : env) add(e);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    // Failure comes back as an error number, and the pid is then unspecified.
    if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, the reader would never see the end and joining it would
    // hang.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return false;
    }
    pid_ = pid;
    int fd = fds[0];
    reader_ = std::thread([this, fd] { readOutput(fd); });
    return true;
}

void RankChildProcess::readOutput(int fd) {
    std::string partial;
    char buf[1024];
    while (true) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        partial.append(buf, static_cast<size_t>(n));
        size_t nl;
        // A line may span reads: "ab\ncd" and then "e\n" give "ab" and "cde".
        while ((nl = partial.find('\n')) != std::string::npos) {
            std::lock_guard<std::mutex> lock(m_);
            lines_.push_back(partial.substr(0, nl));
            partial.erase(0, nl + 1);
        }
    }
    if (!partial.empty()) {
        std::lock_guard<std::mutex> lock(m_);
        lines_.push_back(partial);
    }
    close(fd);
}

std::vector<std::string> RankChildProcess::lines() const {
    std::lock_guard<std::mutex> lock(m_);
    return lines_;
}

std::string RankChildProcess::output() const {
    std::string all;
    for (auto& l : lines()) all += l + "\n";
    return all;
}

std::string RankChildProcess::waitForLine(const std::string& fragment, double seconds) const {
    auto until = SteadyClock::now() + std::chrono::duration<double>(seconds);
    // Each pass searches from the first line, so a line that came before the call is found too.
    while (SteadyClock::now() < until) {
        for (auto& l : lines())
            if (l.find(fragment) != std::string::npos) return l;
        usleep(2000);
    }
    return "";
}

int RankChildProcess::waitExit(double seconds) {
    if (pid_ <= 0) return -1;
    auto until = SteadyClock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        int status = 0;
        pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            pid_ = -1;
            if (reader_.joinable()) reader_.join();
            // A program ended by a signal gives 128 plus its number, so SIGKILL gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (r < 0) return -1;
        // The pid stays set here, so stop() can still end the program.
        if (SteadyClock::now() > until) return -2;
        usleep(5000);
    }
}

int RankChildProcess::stop() {
    int status = -1;
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        status = waitExit(5.0);
        if (status == -2) {
            kill(pid_, SIGKILL);
            status = waitExit(5.0);
        }
    }
    if (reader_.joinable()) reader_.join();
    return status;
}

RankChildProcess::~RankChildProcess() { stop(); }

int freeLoopbackPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    // Port 0 lets the kernel choose. The result is 0 when that fails.
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(s);
    return port;
}

}  // namespace bw::test
