#include "RankLog.h"

#include "CdnLog.h"

namespace bw::rank {
namespace {

// Never destroyed: its writer may still be blocked on a stalled sink when the program ends.
bw::cdn::CdnLogQueue& serverLog() {
    static auto* log = new bw::cdn::CdnLogQueue(4096, "beatway-rank: ", bw::cdn::writeToStdout);
    return *log;
}

}  // namespace

void rankLog(const std::string& line) { serverLog().push(line); }

bool flushRankLog(std::chrono::milliseconds limit) { return serverLog().flush(limit); }

}  // namespace bw::rank
