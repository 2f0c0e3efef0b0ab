// The one remote A/B switch. Its value is fetched once, stored under its key,
// and from then on read from the store; with the fetch switched off (the
// default) the built-in value stays unless a tester changes it.
#pragma once
#include <string>

#include "platform/sdk/AnalyticsService.h"

namespace bw {

class ABTestUtil {
public:
    static constexpr const char* kTestKey = "plane_test";
    static constexpr const char* kBaseValue = "1011_base";
    static constexpr const char* kVariantValue = "1011_variant";

    static bool isUseABTest();
    static void setUseABTest(bool on);
    static bool isInitSuccess();
    static const std::string& testKey();
    static const std::string& testValue();
    // The tester's switch (it then reloads the song catalogue itself).
    static void setTestValue(const std::string& value);

    // Whether a remote fetch is needed; a stored value is taken into testValue instead.
    static bool checkIsGetValue();
    // Sets the remote default to testValue, then fetches; FetchComplete gets the outcome.
    static void InitializeRemote();
    // Logs the outcome; on success activates, stores the value and reloads the song catalogue.
    static void FetchComplete(const RemoteFetchTask& fetchTask);
    // testValue before a successful fetch or without a remote service, else the remote value.
    static std::string GetValue(const std::string& param);
};

}  // namespace bw
