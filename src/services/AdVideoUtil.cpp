#include "services/AdVideoUtil.h"

#include "platform/core/Log.h"
#include "services/AnalyticsUtil.h"

namespace bw {

bool AdVideoUtil::Show(GameObject* _sourceObj, Button* _btn_reqAd, Callback callback, const std::string& _from,
                       const std::string& _scene) {
    AnalyticsUtil::LogEventWithParam("ad_reward_click", {{"type", _from}, {"placement", _scene}});
    // No mediation SDK is started in this build, so no video is ever ready: the caller
    // shows "no_ad" and nothing is kept for a later frame.
    Log::info("AdVideoUtil.Show: no rewarded video ready for " + _from + "/" + _scene);
    return false;
}

}  // namespace bw
