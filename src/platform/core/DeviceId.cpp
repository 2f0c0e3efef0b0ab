/*
 * Reads a stored identifier, or makes a random one and tries to store it for the next call.
 */
#include "platform/core/DeviceId.h"

#include <fstream>
#include <random>

namespace bw {

static bool isHex32(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string deviceUniqueIdentifier(const std::string& dataDir) {
    std::string file = dataDir.empty() ? std::string() : dataDir + "/device_id";
    if (!file.empty()) {
        std::ifstream in(file);
        std::string id;
        // A missing, unreadable or malformed file falls through to a new identifier, which then
        // replaces the file's content. Uppercase hex digits count as malformed.
        if (in >> id && isHex32(id)) return id;
    }
    std::random_device rd;
    std::string id;
    const char* hex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
    if (!file.empty()) std::ofstream(file, std::ios::trunc) << id << "\n";
    return id;
}

}  // namespace bw
