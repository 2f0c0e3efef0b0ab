// The SDK's notices as the game's advertising classes take them: on the game's
// frame, whatever thread the SDK raised them on.
#pragma once
#include <functional>

#include "platform/sdk/AdMediationService.h"

namespace bw {

struct AdNoticeHandlers {
    std::function<void(const AdInfo&)> loaded;
    std::function<void(const AdError&)> loadFailed;
    std::function<void(const AdInfo&)> displayed;
    std::function<void(const AdError&, const AdInfo&)> displayFailed;
    std::function<void(const AdInfo&)> clicked;
    std::function<void(const AdInfo&)> hidden;
    std::function<void(const AdInfo&)> rewardReceived;
    // Revenue of every kind goes to AdManager.onAdRevenuePaid unless set otherwise.
    std::function<void(const AdInfo&)> revenuePaid;
};

// SDK notices that copy what they carry and post the handlers to the game's frame.
AdNotices marshalled(AdNoticeHandlers handlers);

}  // namespace bw
