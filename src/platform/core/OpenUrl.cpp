/*
 * Checks an address against a short list of schemes, then starts the desktop opener as a separate
 * process. The check comes before anything else, so even a headless run refuses a bad address. A
 * true result means the opener was started, not that a page appeared.
 */
#include "platform/core/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

extern char** environ;

namespace bw {

namespace {

// Only s is lowered, so prefix must be given in lower case.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
    size_t schemeEnd = 0;
    for (const char* scheme : {"http://", "https://", "market://"})
        if (startsWithNoCase(url, scheme)) schemeEnd = std::strlen(scheme);
    if (schemeEnd == 0 || url.size() == schemeEnd) return false;
    // Read as unsigned, bytes from 0x80 up pass; as signed values they would be negative and fail
    // the test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::warn("openUrl: refused '" + printableExcerpt(url, 120) + "' (only http, https and market addresses)");
        return false;
    }
    Engine* engine = Engine::currentOrNull();
    if (!engine || engine->headless()) {
        Log::info("openUrl (headless): " + url);
        return true;
    }
    // The address is one argument of its own: no shell ever reads it.
    std::string arg = url;
    char program[] = "xdg-open";
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so rc goes to strerror rather than errno.
    int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::error(std::string("openUrl: cannot start xdg-open: ") + std::strerror(rc));
        return false;
    }
    Log::info("openUrl: " + url);
    // The opener returns at once; it is reaped aside so the frame never waits on it.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace bw
