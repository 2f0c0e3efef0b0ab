// Runs the built program as a player would, for end-to-end tests.
#pragma once
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace bw::test {

inline std::string beatwayBinary() { return std::string(BW_BINARY_DIR) + "/beatway"; }

// Runs beatway with `args`; answers its exit code. Output goes to `logFile`.
inline int runBeatway(const std::string& args, const std::string& logFile) {
    std::string cmd = beatwayBinary() + " " + args + " > '" + logFile + "' 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

inline std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace bw::test
