// What the rewarded and interstitial units share: loading with its analytics and
// back-off, hearing each answer once, counting displays toward the milestones
// that analytics and the attribution service hear of, and watching a show whose
// closing notice may never come.
#pragma once
#include <string>

#include "platform/sdk/AdMediationService.h"
#include "services/AdNotices.h"

namespace bw {

class AdUnitCycle {
public:
    struct Names {
        std::string events;        // "ad_reward" or "ad_inter": "<events>_request", "<events>_10" ...
        std::string tokens;        // milestone token names "<tokens>_<count>"
        std::string displayCount;  // stored counter of displays
        std::string firstRequest;  // stored once-ever keys
        std::string firstRequestFail;
    };
    explicit AdUnitCycle(Names names) : names_(std::move(names)) {}

    // Logs the request (the first one ever too) and marks a load as asked for; the
    // caller then asks the SDK.
    void requested();
    // The SDK's answer to an ask. False when no ask was out (a repeated notice).
    bool loaded();
    // A failed load: analytics, and the seconds to wait before asking again; a negative
    // answer means no ask was out and nothing is to be done.
    double failed(const AdError& error);
    int reqFailCount() const { return reqFailCount_; }
    // Notice handlers with the load answers filled in: `cycle` finds the unit's cycle in
    // the live game, `load` asks the SDK again once the back-off has passed.
    static AdNoticeHandlers loadHandlers(AdUnitCycle& (*cycle)(), void (*load)());
    // Counts one display; at a milestone sends its attribution event and analytics
    // event. Answers the new count.
    int displayed();

    // A show was asked of the SDK; it lasts until showEnded.
    void showStarted();
    // Any notice of the show on screen: it is still alive.
    void noticeHeard();
    // The show is over (hidden, failed, or given up). After a give-up the SDK's late
    // closing notice is still answered with a load: takeLateClose says so, once.
    void showEnded(bool gaveUp = false);
    bool takeLateClose();
    // Why the show should be given up now, or "" while its closing notice may still
    // come: nothing heard for the video's length and kNoticeMargin seconds, or the
    // game got the focus back with no advertisement on screen (after kFocusGrace
    // seconds for notices already on their way).
    std::string overdue(bool adOnScreen) const;
    static constexpr double kNoticeMargin = 30;
    static constexpr double kFocusGrace = 1;

private:
    Names names_;
    bool loading_ = false;
    int reqFailCount_ = 0;
    bool showing_ = false;
    bool lateClose_ = false;
    double shownAt_ = 0, heardAt_ = 0, limit_ = 0;
};

}  // namespace bw
