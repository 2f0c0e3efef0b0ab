/*
 * Answers the memory query with a constant, storing it through the base class first.
 */
#include "services/Platform_PC.h"

#include "platform/core/Log.h"

namespace bw {

void Platform_PC::init() { Log::info("Platform_PC.init"); }

int64_t Platform_PC::getTotalRam() {
    constexpr int64_t kDesktopRam = 8000000000LL;
    setTotalRam(kDesktopRam);
    return kDesktopRam;
}

}  // namespace bw
