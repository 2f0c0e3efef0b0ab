#include "services/AdManager.h"

#include "frame/Game.h"
#include "platform/core/Log.h"

namespace bw {
namespace {

struct AdManagerState {
    bool isInited = false;
};

}  // namespace

void AdManager::init() {
    auto& s = gameState<AdManagerState>();
    if (s.isInited) return;
    s.isInited = true;
    Log::info("AdManager.init");
}

bool AdManager::initRequested() { return gameState<AdManagerState>().isInited; }

}  // namespace bw
