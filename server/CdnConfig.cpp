/*
 * Builds a CdnConfig from the arguments, an optional settings file and one environment variable.
 * parseCdnConfig drives it: readFlags collects the command line first, because the file's path
 * comes from there, but those flags are merged last so that they win. The sources meet in one map
 * from setting name to text, and the settings are checked and copied into the server options only
 * after that merge. A failure returns false with a message in `error`.
 */
#include "CdnConfig.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

namespace bw::cdn {
namespace {

// Text of nothing but spaces gives an empty string. The casts matter because isspace is undefined
// for a negative char. A carriage return counts as space, so files with CRLF line ends read the
// same.
std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// The first line of the file, without surrounding spaces.
bool readKeyFile(const std::string& path, std::string& key, std::string& error) {
    std::ifstream in(path);
    std::string line;
    // A blank first line fails just like an unreadable file, even if later lines hold text, and
    // leaves `key` as it was.
    if (!in || !std::getline(in, line) || trim(line).empty()) {
        error = "cannot read a signing key from " + path;
        return false;
    }
    key = trim(line);
    return true;
}

// Accepts 1 to 999999: the six-character limit keeps stoi from overflowing and the digit check
// keeps it from throwing. "0" is refused after `out` was already set to 0, so `out` has no meaning
// on false.
bool parseCount(const std::string& text, int& out) {
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::stoi(text);
    return out > 0;
}

}  // namespace

bool readConfigFile(const std::string& path, std::map<std::string, std::string>& values, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open the config file " + path;
        return false;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        // The comment goes before the trim, so `root = /srv/x # main` becomes `root = /srv/x`.
        // Without a '#', find gives npos and substr keeps the whole line. A value therefore cannot
        // contain '#'.
        line = trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            error = path + ":" + std::to_string(n) + ": expected name = value";
            return false;
        }
        // The split is at the first '=', so `a = b=c` stores "b=c" under "a". A repeated name
        // keeps its last value, and lines stored before a bad one stay in `values`.
        values[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return true;
}

const char* cdnUsage() {
    return "usage: beatway-cdn [--config FILE] --listen HOST:PORT --root DIR --cert FILE --key FILE\n"
           "                   [--signing-key-file FILE]\n"
           "Serves /velkamore/car/NAME.mp3 and signed beat maps from DIR over HTTPS.\n"
           "The signing key comes from FILE (its first line), BEATWAY_CDN_SIGNING_KEY or the config file\n"
           "(cdn_signing_key). --signing-key KEY also works, but shows the key to anyone who lists processes.\n";
}

// Searching from the right keeps the colons of an IPv6 host together: "[::1]:8443" splits at index
// 5 into "[::1]" and "8443", then loses its brackets. Five digits at most fit an int, so stoi
// cannot overflow before the range check; `port` is already written when 65536 or more is refused.
bool splitHostPort(const std::string& text, std::string& host, int& port) {
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    std::string p = text.substr(colon + 1);
    if (p.empty() || p.size() > 5) return false;
    for (char c : p)
        if (c < '0' || c > '9') return false;
    port = std::stoi(p);
    return port <= 65535;
}

bool readFlags(const std::vector<std::string>& args, const std::map<std::string, std::string>& names,
               std::map<std::string, std::string>& flags, bool& help, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        // Help ends the reading at once, so later arguments are not checked.
        if (args[i] == "--help" || args[i] == "-h") {
            help = true;
            return true;
        }
        auto it = names.find(args[i]);
        if (it == names.end()) {
            error = "unknown argument " + args[i];
            return false;
        }
        if (i + 1 >= args.size()) {
            error = args[i] + " needs a value";
            return false;
        }
        // The next argument is taken as the value whatever it looks like, even if it starts with
        // "--". A repeated flag keeps its last value.
        flags[it->second] = args[++i];
    }
    return true;
}

// `out` may be partly filled on false. With help asked for, it returns true before any setting is
// read, so the caller has to look at `out.help` before using `out.server`.
bool parseCdnConfig(const std::vector<std::string>& args, const std::function<const char*(const char*)>& env,
                    CdnConfig& out, std::string& error) {
    std::map<std::string, std::string> flags;
    // The two key flags map to names that are not settings, which lets the code below tell them
    // apart and turn either into cdn_signing_key.
    static const std::map<std::string, std::string> names = {{"--config", "config"},
                                                             {"--listen", "listen"},
                                                             {"--root", "root"},
                                                             {"--cert", "cert"},
                                                             {"--key", "key"},
                                                             {"--signing-key", "line_signing_key"},
                                                             {"--signing-key-file", "signing_key_file"}};
    if (!readFlags(args, names, flags, out.help, error)) return false;
    if (out.help) return true;
    std::map<std::string, std::string> values;
    if (flags.count("config") && !readConfigFile(flags["config"], values, error)) return false;
    if (const char* k = env ? env("BEATWAY_CDN_SIGNING_KEY") : nullptr) values["cdn_signing_key"] = k;
    if (flags.count("line_signing_key") && flags.count("signing_key_file")) {
        error = "give --signing-key-file or --signing-key, not both";
        return false;
    }
    if (flags.count("signing_key_file")) {
        if (!readKeyFile(flags["signing_key_file"], values["cdn_signing_key"], error)) return false;
        // Erased once used, so that the merge below copies only real settings and the file's path.
        flags.erase("signing_key_file");
    }
    if (flags.count("line_signing_key")) {
        values["cdn_signing_key"] = flags["line_signing_key"];
        flags.erase("line_signing_key");
        out.warnings.push_back(
            "--signing-key shows the key to anyone who lists processes; use --signing-key-file or "
            "BEATWAY_CDN_SIGNING_KEY");
    }
    for (auto& [k, v] : flags) values[k] = v;

    // Indexing the map creates an empty entry for an absent name, so missing and empty settings
    // fail alike. The setting name doubles as the flag in the message: "missing cert (--cert)".
    for (const char* required : {"listen", "root", "cert", "key"}) {
        if (values[required].empty()) {
            error = std::string("missing ") + required + " (--" + required + ")";
            return false;
        }
    }
    CdnServerOptions& s = out.server;
    if (!splitHostPort(values["listen"], s.host, s.port)) {
        error = "--listen needs HOST:PORT, not " + values["listen"];
        return false;
    }
    // With an error code is_directory does not throw; a path that cannot be examined counts as not
    // a folder.
    std::error_code ec;
    if (!std::filesystem::is_directory(values["root"], ec)) {
        error = "the root is not a folder: " + values["root"];
        return false;
    }
    s.root = values["root"];
    s.certFile = values["cert"];
    s.keyFile = values["key"];
    s.signingKey = values["cdn_signing_key"];
    // Each pointer leads into `out.server`, so parseCount writes straight to the option. A name
    // absent from the map leaves its default alone. These four have no flag and come from the
    // config file.
    const std::pair<const char*, int*> counts[] = {{"max_connections", &s.maxConnections},
                                                   {"max_connections_per_address", &s.maxConnectionsPerAddress},
                                                   {"head_timeout_ms", &s.headTimeoutMs},
                                                   {"io_timeout_ms", &s.ioTimeoutMs}};
    for (auto& [name, field] : counts) {
        if (values.count(name) && !parseCount(values[name], *field)) {
            error = std::string(name) + " needs a positive number";
            return false;
        }
    }
    return true;
}

}  // namespace bw::cdn
