/*
 * Turns attribution calls into lines for one DesktopAnalytics writer, which does the file work.
 * The two track calls check their input first: bad input is logged and answered with false, and
 * otherwise the writer's own answer is passed on. start only sets a flag and logs the setup;
 * neither track call looks at that flag, so they reach the writer before start as well.
 */
#include "platform/sdk/DesktopAttribution.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"

namespace bw {

DesktopAttribution::DesktopAttribution(std::string filePath) : lines_(std::move(filePath)) {}

void DesktopAttribution::start(const std::string& appToken, const std::string& environment) {
    started_ = true;
    // Said without the token itself: whether one is set is all a reader of the log needs.
    Log::info(std::string("DesktopAttribution.start: ") + (appToken.empty() ? "no app token" : "app token set") +
              ", environment " + (environment.empty() ? "sandbox" : environment));
}

bool DesktopAttribution::trackEvent(const std::string& token) {
    if (token.empty()) {
        Log::warn("DesktopAttribution.trackEvent: empty token");
        return false;
    }
    return lines_.logEvent(token);
}

bool DesktopAttribution::trackAdRevenue(const AdRevenueRecord& r) {
    // This turns away infinities as well as NaN, since both would print as words instead of
    // digits.
    if (!std::isfinite(r.revenue)) {
        Log::warn("DesktopAttribution.trackAdRevenue: revenue is not a number");
        return false;
    }
    char value[64];
    // Six decimals keep small amounts apart: 0.0125 becomes 0.012500.
    std::snprintf(value, sizeof value, "%.6f", r.revenue);
    return lines_.logEvent("ad_revenue", {{"source", r.source},
                                          {"revenue", value},
                                          {"currency", r.currency},
                                          {"network", r.networkName},
                                          {"ad_unit", r.adUnitIdentifier},
                                          {"placement", r.placement}});
}

}  // namespace bw
