// Compiled as part of the screens library: must not build.
#include "boot/GameBoot.h"
