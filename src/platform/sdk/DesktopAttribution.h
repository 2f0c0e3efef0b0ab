// Desktop stand-in for the attribution service: events and revenue records become
// JSON lines in a file, in the analytics stand-in's format
// (an event: kind "event", name = its token; a record: kind "param_event", name "ad_revenue").
#pragma once
#include <string>

#include "platform/sdk/AttributionService.h"
#include "platform/sdk/DesktopAnalytics.h"

namespace bw {

class DesktopAttribution : public AttributionService {
public:
    // Appends to `filePath`; an empty path keeps nothing.
    explicit DesktopAttribution(std::string filePath);

    void start(const std::string& appToken, const std::string& environment) override;
    bool trackEvent(const std::string& token) override;
    bool trackAdRevenue(const AdRevenueRecord& record) override;

    bool started() const { return started_; }

private:
    DesktopAnalytics lines_;
    bool started_ = false;
};

}  // namespace bw
