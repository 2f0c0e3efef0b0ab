/*
 * Keeps the load and show bookkeeping of one ad unit; the caller does the loading and showing. An
 * ask is opened by requested and used up by the first loaded or failed, whose delay schedules the
 * next load. A show runs from showStarted to showEnded, and each notice heard in between moves the
 * silence deadline that overdue checks.
 */
#include "services/AdUnitCycle.h"

#include <cmath>
#include <cstdio>

#include "services/AdManager.h"
#include "services/AnalyticsUtil.h"
#include "services/AttributionUtil.h"

namespace bw {

void AdUnitCycle::requested() {
    // Asked even while a load is out: the SDK ignores a second ask, and a load whose
    // answer never came is not left hanging. Only the answer to an ask counts.
    loading_ = true;
    AdManager::logOnce(names_.firstRequest, names_.events + "_request_1st");
    AnalyticsUtil::LogEvent(names_.events + "_request");
}

bool AdUnitCycle::loaded() {
    if (!loading_) return false;
    loading_ = false;
    reqFailCount_ = 0;
    AnalyticsUtil::LogEvent(names_.events + "_request_success");
    return true;
}

double AdUnitCycle::failed(const AdError& error) {
    if (!loading_) return -1;
    loading_ = false;
    std::string name = adErrorCodeName(error.code);
    AnalyticsUtil::LogEventWithParam(names_.events + "_request_fail", {{"fail_message", name}});
    AdManager::logOnce(names_.firstRequestFail, names_.events + "_request_1st_fail", {{"fail_message", name}});
    // Raised before the delay is asked for, so the first failure passes 1; a successful load sets
    // it back to 0.
    reqFailCount_ += 1;
    return AdManager::retryDelay(reqFailCount_);
}

AdNoticeHandlers AdUnitCycle::loadHandlers(AdUnitCycle& (*cycle)(), void (*load)()) {
    AdNoticeHandlers h;
    h.loaded = [cycle](const AdInfo&) { cycle().loaded(); };
    h.loadFailed = [cycle, load](const AdError& error) {
        double wait = cycle().failed(error);
        // A wait of 0 still schedules a load; only the negative answer for an unasked notice is
        // skipped.
        if (wait >= 0) AdManager::after(wait, load);
    };
    return h;
}

int AdUnitCycle::displayed() {
    int count = AdManager::countUp(names_.displayCount);
    if (AdManager::isMilestone(count)) {
        std::string n = std::to_string(count);
        AttributionUtil::sendEvent(AttributionUtil::tokenOf(names_.tokens + "_" + n));
        AnalyticsUtil::LogEvent(names_.events + "_" + n);
    }
    return count;
}

void AdUnitCycle::showStarted() {
    showing_ = true;
    // A late close still expected from an earlier show is forgotten once a new one starts.
    lateClose_ = false;
    shownAt_ = heardAt_ = AdManager::clock();
    double video = AdManager::sdk().videoSeconds();
    // A 15 s video gives a limit of 45 s; an unknown, negative or non-finite length gives 30 s.
    limit_ = (std::isfinite(video) && video > 0 ? video : 0) + kNoticeMargin;
}

void AdUnitCycle::noticeHeard() {
    if (showing_) heardAt_ = AdManager::clock();
}

void AdUnitCycle::showEnded(bool gaveUp) {
    showing_ = false;
    lateClose_ = gaveUp;
}

bool AdUnitCycle::takeLateClose() {
    bool late = lateClose_;
    lateClose_ = false;
    return late;
}

std::string AdUnitCycle::overdue(bool adOnScreen) const {
    if (!showing_) return "";
    double now = AdManager::clock();
    // The tiny slack keeps floating-point rounding from delaying the verdict at the exact limit.
    if (now - heardAt_ >= limit_ - 1e-9) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "no notice for %.0f s", now - heardAt_);
        return buf;
    }
    double focus = AdManager::focusRegainedAt();
    // Only focus regained after the show began counts: shown at 100 and focus back at 130, the
    // show is overdue from 131 if no ad is on screen.
    if (!adOnScreen && focus > shownAt_ && now >= focus + kFocusGrace - 1e-9)
        return "the game has the focus back and no advertisement is on screen";
    return "";
}

}  // namespace bw
