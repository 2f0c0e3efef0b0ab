#include "services/AdBannerUtil.h"

#include "frame/Instance.h"

namespace bw {
namespace {

struct AdBannerState {
    bool shown = false;
};

}  // namespace

AdBannerUtil* AdBannerUtil::s_instance() { return instanceOf<AdBannerUtil>(); }

void AdBannerUtil::show() {}
void AdBannerUtil::hide() { gameState<AdBannerState>().shown = false; }
bool AdBannerUtil::isShown() { return gameState<AdBannerState>().shown; }

void AdBannerUtil::awake() { registerInstance(this); }
void AdBannerUtil::onDestroy() { unregisterInstance(this); }

}  // namespace bw
