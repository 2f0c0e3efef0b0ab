/*
 * Sends attribution events by token and looks tokens up by milestone name, both through AdManager.
 * An empty token, tokenOf's answer for an unset milestone, ends in a warning, and a standard
 * exception while sending is logged here.
 */
#include "services/AttributionUtil.h"

#include "platform/core/Log.h"
#include "platform/sdk/AttributionService.h"
#include "services/AdManager.h"

namespace bw {

void AttributionUtil::sendEvent(const std::string& value) {
    try {
        if (value.empty()) {
            Log::warn("AttributionUtil.sendEvent: no token configured for this event");
            return;
        }
        AdManager::attribution().trackEvent(value);
    } catch (const std::exception& e) {
        Log::error(std::string("AttributionUtil.sendEvent: ") + e.what());
    }
}

std::string AttributionUtil::tokenOf(const std::string& name) { return AdManager::attributionToken(name); }

}  // namespace bw
