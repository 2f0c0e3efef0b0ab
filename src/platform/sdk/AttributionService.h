// What the game expects of an attribution service: events named by the tokens
// the service issued, and advertisement revenue records.
#pragma once
#include <string>

namespace bw {

struct AdRevenueRecord {
    std::string source;  // the service's name for the ad-mediation SDK
    double revenue = 0;
    std::string currency = "USD";
    std::string networkName;
    std::string adUnitIdentifier;
    std::string placement;
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    // Starts the service for this app; `environment` is "sandbox" or "production".
    virtual void start(const std::string& appToken, const std::string& environment) = 0;
    // Sends the event with this token; false (logged) when it could not be.
    virtual bool trackEvent(const std::string& token) = 0;
    // Sends one revenue record; false (logged) when it could not be.
    virtual bool trackAdRevenue(const AdRevenueRecord& record) = 0;
};

}  // namespace bw
