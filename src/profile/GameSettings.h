// The game's own deployment settings (content servers, leaderboard, ad units,
// attribution, store and legal pages, debug build), with their defaults. The
// engine knows only the settings it reads itself; Game adds these before the
// config file and the environment are read, so both apply to them too.
#pragma once
#include <string>

#include "platform/core/Settings.h"

namespace bw {

class GameSettings {
public:
    // Every game setting with its default, in the order config/beatway.conf lists them.
    static const Settings::Table& defaults();
    // Makes the game settings known to `settings` with their defaults.
    static void addTo(Settings& settings);
    // The leaderboard server this build talks to: rank_url_test in a debug build,
    // else rank_url_live; "" when that one is not configured (the default).
    static std::string rankUrl();
};

}  // namespace bw
