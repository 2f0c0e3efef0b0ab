// Advertising entry point. The mediation SDK starts here once per process.
#pragma once

namespace bw {

class AdManager {
public:
    // Starts the advertising service (once).
    static void init();
    // Whether init was asked for in this game.
    static bool initRequested();
};

}  // namespace bw
