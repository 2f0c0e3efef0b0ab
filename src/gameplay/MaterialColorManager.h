// The run's colour scheme: glass barriers switch every recolourable object
// (MaterialColor) to the scheme their element names, and objects made later
// take the scheme that is current when they become active. The state lives
// in the game, so a new game starts at scheme 1 with no objects.
#pragma once
#include <vector>

#include "platform/core/Object.h"

namespace bw {

class MaterialColor;

class MaterialColorManager {
public:
    // Makes `color` the current scheme and gives it to every object still there,
    // newest first; objects that are gone are forgotten on the way.
    static void setColor(int color);
    // Back to scheme 1, with no objects (the run is over).
    static void clear();
    // Keeps `mc` for the next scheme change; MaterialColor calls it when it is created.
    static void add(MaterialColor* mc);

    // The current scheme number, 1 when no scheme was set.
    static int curColor();
    // Every object kept so far, in creation order (some may be gone).
    static const std::vector<Ref<MaterialColor>>& list();
};

}  // namespace bw
