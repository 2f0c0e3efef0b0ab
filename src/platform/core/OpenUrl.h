// Hands a web or store address to the desktop's opener. Only http, https and
// market addresses are passed on: an address comes from settings files and
// screens, and anything else (file:, javascript:, an option-looking word)
// would let the opener do more than show a page.
#pragma once
#include <string>

namespace bw {

// Whether `url` is an http://, https:// or market:// address (scheme in any
// case) with something after the scheme and no spaces or control characters.
bool isOpenableUrl(const std::string& url);

// Asks the system to show the page: `xdg-open URL`, run without a shell. In a
// headless run, or with no engine, the address is only logged. False when the
// address is refused (logged) or the opener could not be started.
bool openUrl(const std::string& url);

}  // namespace bw
