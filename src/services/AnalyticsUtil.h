// The game's only door to the analytics service. Calls only queue; the pump
// (update, once per frame) sends one item per frame once the service is available.
#pragma once
#include <map>
#include <string>

namespace bw {

class AnalyticsUtil {
public:
    static void init();
    static void LogEvent(const std::string& eventName);
    static void LogEventWithParam(const std::string& name, const std::map<std::string, std::string>& extraInfos);
    static void setUserData(const std::string& key, const std::string& value);
    static void update();
    static bool initState();
};

}  // namespace bw
