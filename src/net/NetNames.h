// Checks and log forms for the names and addresses the downloads handle.
#pragma once
#include <string>

namespace bw {

class NetNames {
public:
    // The folder on both content servers under which songs and beat maps live.
    static inline const std::string carFolder = "/velkamore/car/";

    // Whether a song or beat-map name can become a file name in the download folder
    // and a path on the servers: not empty, no path separators, no "..", no control bytes.
    static bool isPlainFileName(const std::string& name);
    // An address as the log may show it: from the content folder on (host, stamp and
    // signature left out), or only the path without its query for any other address.
    static std::string forLog(const std::string& url);
};

}  // namespace bw
