// The content server's settings: built-in defaults, then the config file
// (`name = value` lines: listen, root, cert, key, cdn_signing_key,
// max_connections, max_connections_per_address, head_timeout_ms,
// io_timeout_ms), then BEATWAY_CDN_SIGNING_KEY, then the command line
// (--signing-key-file, or --signing-key, which anyone who lists processes can read).
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CdnServer.h"

namespace bw::cdn {

struct CdnConfig {
    CdnServerOptions server;
    bool help = false;
    std::vector<std::string> warnings;  // to show before serving
};

// The usage text.
const char* cdnUsage();

// Reads the arguments after the program name; `env` answers an environment variable (null when unset).
// False with `error` set on a bad or missing value. The signing key never appears in `error`.
bool parseCdnConfig(const std::vector<std::string>& args, const std::function<const char*(const char*)>& env,
                    CdnConfig& out, std::string& error);

// Reads `name = value` lines ('#' starts a comment) into `values`; false with `error` naming the file and line.
// The leaderboard server reads its settings file the same way.
bool readConfigFile(const std::string& path, std::map<std::string, std::string>& values, std::string& error);
// Reads "--flag value" pairs whose flags `names` maps to setting names into `flags`; "--help" or
// "-h" sets `help` and stops. False with `error` for an unknown argument or a flag without a value.
bool readFlags(const std::vector<std::string>& args, const std::map<std::string, std::string>& names,
               std::map<std::string, std::string>& flags, bool& help, std::string& error);

// Splits "HOST:PORT" ("[::1]:PORT" for IPv6); false unless the port is 0..65535.
bool splitHostPort(const std::string& text, std::string& host, int& port);

}  // namespace bw::cdn
