// Compiled as part of the engine: must not build.
#include "profile/GameData.h"
