/*
 * Launches the server binary with its stdout and stderr joined in one pipe and follows that pipe
 * from a background thread. start() spawns the child, hands the pipe's read end to readOutput() on
 * reader_, then polls the collected lines until one of them gives the port. m_ guards those lines,
 * so they can be queried while the reader appends. stop() ends the child before it joins the
 * reader, which runs until the pipe ends. runToEnd() uses no object or thread: it drains the pipe
 * itself, then reaps the child.
 */
#include "CdnProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace bw::test {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Waits for the child at most `seconds`; the exit status, or -2 when it is still running.
int waitExit(pid_t pid, double seconds) {
    auto until = SteadyClock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // A child ended by a signal is reported as 128 plus the signal number: SIGKILL (9) gives
        // 137.
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (r < 0) return -1;
        if (SteadyClock::now() > until) return -2;
        usleep(5000);
    }
}

// The name of a "NAME=VALUE" entry.
std::string nameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

}  // namespace

pid_t CdnProcess::spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int& outFd,
                        int pipeBytes) {
    int fds[2];
    // Close-on-exec keeps both ends out of other children, which would otherwise hold the pipe
    // open. The dup2 copies on 1 and 2 do not carry the flag, so this child keeps those.
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    if (pipeBytes > 0) fcntl(fds[1], F_SETPIPE_SZ, pipeBytes);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    std::vector<std::string> argStore = {BW_CDN_BINARY};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(argStore.size() + 1);
    // argv points into the strings of argStore, which must not change from here until the spawn.
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    // A name given here replaces the inherited one, and a later entry an earlier one.
    std::vector<std::string> envStore;
    auto add = [&](const std::string& entry) {
        std::erase_if(envStore, [&](const std::string& e) { return nameOf(e) == nameOf(entry); });
        envStore.push_back(entry);
    };
    for (char** e = environ; *e; ++e) add(*e);
    for (auto& e : env) add(e);
    std::vector<char*> envp;
    envp.reserve(envStore.size() + 1);
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, BW_CDN_BINARY, &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its write end, or reading would never reach the end of the pipe after
    // the child exits.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return -1;
    }
    outFd = fds[0];
    return pid;
}

void CdnProcess::readOutput(int fd) {
    std::string partial;
    char buf[1024];
    while (true) {
        // While stalled, bytes stay in the pipe, so it fills up as the child goes on writing.
        if (stalled_) {
            usleep(5000);
            continue;
        }
        pollfd p{fd, POLLIN, 0};
        // The 20 ms limit lets a silent child's reader come back to look at stalled_.
        if (poll(&p, 1, 20) == 0) continue;
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        partial.append(buf, static_cast<size_t>(n));
        size_t nl;
        // One read may bring several lines or a part of one: "ab\ncd" stores "ab" and keeps "cd"
        // until its newline arrives.
        while ((nl = partial.find('\n')) != std::string::npos) {
            std::lock_guard<std::mutex> lock(m_);
            lines_.push_back(partial.substr(0, nl));
            partial.erase(0, nl + 1);
        }
    }
    close(fd);
}

bool CdnProcess::start(const CdnProcessOptions& o) {
    // Port 0 lets the system choose a free port, which is then learned from the program's own
    // output.
    std::vector<std::string> args = {"--listen", "127.0.0.1:0", "--root", o.root,
                                     "--cert",   o.certFile,    "--key",  o.keyFile};
    args.insert(args.end(), o.extraArgs.begin(), o.extraArgs.end());
    // The key goes by the environment, as it does in deployment: a command line is public.
    std::vector<std::string> env;
    if (!o.signingKey.empty()) env.push_back("BEATWAY_CDN_SIGNING_KEY=" + o.signingKey);
    // These come after the signing key, so an entry of the same name in o.env wins over it.
    env.insert(env.end(), o.env.begin(), o.env.end());
    int fd = -1;
    pid_ = spawn(args, env, fd, o.outputPipeBytes);
    if (pid_ < 0) return false;
    // The thread takes over fd and closes it when reading ends.
    reader_ = std::thread([this, fd] { readOutput(fd); });
    const std::string marker = "listening on 127.0.0.1:";
    if (!waitForLine(marker, 10.0)) {
        stop();
        return false;
    }
    for (auto& l : lines()) {
        size_t at = l.find(marker);
        // stoi stops at the first character that is no digit; with several matching lines the last
        // one counts.
        if (at != std::string::npos) port_ = std::stoi(l.substr(at + marker.size()));
    }
    return port_ > 0;
}

std::vector<std::string> CdnProcess::lines() const {
    std::lock_guard<std::mutex> lock(m_);
    return lines_;
}

int CdnProcess::count(const std::string& fragment) const {
    int n = 0;
    for (auto& l : lines())
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

bool CdnProcess::waitForLine(const std::string& fragment, double seconds) const {
    auto until = SteadyClock::now() + std::chrono::duration<double>(seconds);
    // The search covers the output from the beginning, so a line printed before the call satisfies
    // it at once.
    while (count(fragment) == 0) {
        if (SteadyClock::now() > until) return false;
        usleep(2000);
    }
    return true;
}

int CdnProcess::stop() {
    int status = -1;
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        status = waitExit(pid_, 5.0);
        if (status == -2) {
            kill(pid_, SIGKILL);
            status = waitExit(pid_, 5.0);
        }
        // The pid is reaped and may be reused, so a second stop(), such as the destructor's, must
        // not signal it.
        pid_ = -1;
    }
    // Left true, it would keep the reader sleeping in its loop and the join below would never
    // return.
    stalled_ = false;  // the rest of the output is read, up to the end the exit leaves
    if (reader_.joinable()) reader_.join();
    return status;
}

CdnProcess::~CdnProcess() { stop(); }

int CdnProcess::runToEnd(const std::vector<std::string>& args, const std::vector<std::string>& env, std::string& output,
                         double seconds) {
    int fd = -1;
    pid_t pid = spawn(args, env, fd);
    if (pid < 0) return -1;
    auto until = SteadyClock::now() + std::chrono::duration<double>(seconds);
    char buf[1024];
    while (SteadyClock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        output.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    // The pipe may end shortly before the process does, hence the extra second; a child that has
    // to be killed gives 137.
    int status = waitExit(pid, 1.0);
    if (status == -2) {
        kill(pid, SIGKILL);
        status = waitExit(pid, 5.0);
    }
    return status;
}

}  // namespace bw::test
