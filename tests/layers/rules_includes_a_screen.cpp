// Compiled as part of the rules library: must not build.
#include "hud/GameUILayer.h"
