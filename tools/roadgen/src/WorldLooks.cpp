/*
 * Small helpers for the world's looks; musicGlow leaves out scalePulse and children when they are
 * zero or false.
 */
#include "WorldLooks.h"

namespace roadgen {

std::string windowsTexture(int scene) { return "Textures/world/windows_" + std::to_string(scene); }

Json musicGlow(double base, double gain, bool children, double scalePulse) {
    Json j = {{"type", "MusicGlow"}, {"base", num(base)}, {"gain", num(gain)}};
    if (scalePulse > 0) j["scalePulse"] = num(scalePulse);
    if (children) j["children"] = true;
    return j;
}

}  // namespace roadgen
