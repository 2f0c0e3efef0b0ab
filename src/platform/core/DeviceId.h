#pragma once
#include <string>

namespace bw {

// This installation's unique identifier: 32 hex digits made once and kept in
// the data folder ("device_id"); a fresh one per call when there is no folder.
std::string deviceUniqueIdentifier(const std::string& dataDir);

}  // namespace bw
