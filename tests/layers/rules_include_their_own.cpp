// Compiled as part of the rules library: builds, so the probes above fail
// for the include alone.
#include "gameplay/GameLayer.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"
