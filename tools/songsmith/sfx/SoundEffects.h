// The game's sound effects, each drawn from a short recipe of tones, noise
// and bells. Names are the ones the game plays them by.
#pragma once
#include <string>
#include <vector>

namespace songsmith {

class SoundEffects {
public:
    // Every effect name the game plays.
    static const std::vector<std::string>& names();
    // The effect `name` as mono 44.1 kHz samples; empty for a name that is not an effect.
    static std::vector<float> render(const std::string& name);
    // Effects that the game loops: they must run on seamlessly from their end into their start.
    static bool loops(const std::string& name) { return name == "police_mid"; }
};

}  // namespace songsmith
