// The Android bridge where there is no Android: nothing can be reached, so
// every caller takes its fall-back.
#pragma once
#include "platform/device/AndroidTools.h"

namespace bw {

class NullAndroidTools : public AndroidTools {
public:
    // Never finds a class or an activity; every call answers none / false.
    bool openToolsClass(const std::string&) override { return false; }
    bool hasPlayerClass() override { return false; }
    AndroidActivity currentActivity() override { return {}; }
    bool vibrate(AndroidActivity, int) override { return false; }
    std::optional<int64_t> getTotalRam(AndroidActivity) override { return std::nullopt; }
    std::optional<std::string> getCountryZipCode(AndroidActivity) override { return std::nullopt; }
    std::optional<std::string> getCPUInfo() override { return std::nullopt; }
    std::optional<std::string> getDeviceModel() override { return std::nullopt; }
    std::optional<int> getApiLevel() override { return std::nullopt; }
    bool getREADPHONESTATE(AndroidActivity) override { return false; }
    std::optional<bool> checkREADPHONESTATE(AndroidActivity) override { return std::nullopt; }
    std::optional<bool> isBlueToothHeadConnected() override { return std::nullopt; }
};

}  // namespace bw
