// The game's only door to the analytics service. Calls only queue; the pump
// (update, once per frame) sends one item per frame once the service is available.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace bw {

class AnalyticsService;

struct EventWithParam {
    std::string name;
    std::map<std::string, std::string> extraInfos;
};

struct AnalyticsUserData {
    std::string key;
    std::string value;
};

class AnalyticsUtil {
public:
    // Starts the service's availability check; sending begins once it answers available.
    static void init();
    static void LogEvent(const std::string& eventName);
    static void LogEventWithParam(const std::string& name, const std::map<std::string, std::string>& extraInfos);
    static void setUserData(const std::string& key, const std::string& value);
    // Sends at most one queued item: plain events first, then parameterised ones, then user properties.
    static void update();
    static bool initState();
    // Sends everything still queued (once the service is ready), so a game that quits
    // loses none of its last events; stops at the first item the service refuses.
    static void flushAll();

    // The service behind the calls (the desktop stand-in unless replaced).
    static AnalyticsService& service();
    // Replaces the service for this game (tests, other platforms).
    static void setService(std::unique_ptr<AnalyticsService> service);
    // Items still waiting, over all three queues.
    static size_t waitingCount();
};

}  // namespace bw
