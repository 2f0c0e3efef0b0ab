// The leaderboard server's log: lines to standard output, prefixed "beatway-rank: ",
// through the content server's queue, so a slow reader never holds a request.
#pragma once
#include <chrono>
#include <string>

namespace bw::rank {

void rankLog(const std::string& line);
// Waits at most `limit` for the log to be written out (before the program ends).
bool flushRankLog(std::chrono::milliseconds limit);

}  // namespace bw::rank
