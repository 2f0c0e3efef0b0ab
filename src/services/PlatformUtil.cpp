/*
 * Keeps the bridge and the last memory figure side by side in one state object, fetched through
 * gameState on each call. The bridge is built lazily, with its kind fixed at compile time.
 */
#include "services/PlatformUtil.h"

#include "frame/Game.h"
#include "platform/core/Log.h"
#include "services/Platform_Android.h"
#include "services/Platform_PC.h"

#if defined(__ANDROID__)
#include "platform/device/AndroidTools.h"
#endif

namespace bw {
namespace {

struct PlatformState {
    std::unique_ptr<PlatformUtil> instance;
    int64_t totalRam = 0;
};

PlatformState& platformState() { return gameState<PlatformState>(); }

std::unique_ptr<PlatformUtil> makeForThisBuild() {
#if defined(__ANDROID__)
    return std::make_unique<Platform_Android>(createAndroidTools());
#else
    return std::make_unique<Platform_PC>();
#endif
}

}  // namespace

PlatformUtil& PlatformUtil::getInstance() {
    auto& s = platformState();
    if (!s.instance) s.instance = makeForThisBuild();
    return *s.instance;
}

// Destroys the previous bridge, so references taken earlier from getInstance() dangle. Passing
// null makes the next getInstance() build the default again.
void PlatformUtil::setInstance(std::unique_ptr<PlatformUtil> p) { platformState().instance = std::move(p); }

int64_t PlatformUtil::s_totalRam() { return platformState().totalRam; }

void PlatformUtil::setTotalRam(int64_t bytes) { platformState().totalRam = bytes; }

}  // namespace bw
