#include "RankLog.h"

#include <unistd.h>

#include <cerrno>

#include "CdnLog.h"

namespace bw::rank {
namespace {

bool writeToStdout(const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(STDOUT_FILENO, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Never destroyed: its writer may still be blocked on a stalled sink when the program ends.
bw::cdn::CdnLogQueue& serverLog() {
    static auto* log = new bw::cdn::CdnLogQueue(4096, "beatway-rank: ", writeToStdout);
    return *log;
}

}  // namespace

void rankLog(const std::string& line) { serverLog().push(line); }

bool flushRankLog(std::chrono::milliseconds limit) { return serverLog().flush(limit); }

}  // namespace bw::rank
