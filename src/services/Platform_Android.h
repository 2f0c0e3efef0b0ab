// The phone bridge: forwards each query to the app's Android tools class and
// answers a fixed fall-back when there is no activity or the call fails.
#pragma once
#include <memory>
#include <string>

#include "platform/device/AndroidTools.h"
#include "services/PlatformUtil.h"

namespace bw {

class Platform_Android : public PlatformUtil {
public:
    static constexpr const char* kToolsClassName = "orvanth.mylibrary.AndroidTools";
    static constexpr int kVibrateMilliseconds = 70;
    static constexpr float kVibrateSpacingSeconds = 0.08f;

    explicit Platform_Android(std::unique_ptr<AndroidTools> tools);

    // Registers the timer owner, opens the tools class and finds the activity; what is missing is logged.
    void init() override;
    // A short vibration, when the setting allows it and none was made in the last 0.08 s.
    void vibrate() override;
    // Bytes of memory, kept as s_totalRam; 2000000000 (not kept) when the tools cannot be reached.
    int64_t getTotalRam() override;
    std::string getCountryZipCode() override;
    std::string getCPUInfo() override;
    std::string getDeviceModel() override;
    int getApiLevel() override;
    void getREADPHONESTATE() override;
    bool checkREADPHONESTATE() override;
    bool isBlueToothHeadConnected() override;

    const std::string timerEventName = "Platform_Android";
    bool canVibrate() const { return *canVibrate_; }
    bool hasActivity() const { return static_cast<bool>(activity_); }

private:
    // The tools call's answer; none without an activity, and (logged) when the call fails.
    template <class Call>
    auto ask(const char* op, Call call);

    std::unique_ptr<AndroidTools> androidUtils_;
    bool toolsClassOpen_ = false;
    bool playerClassFound_ = false;
    AndroidActivity activity_;
    // Shared with the pending re-enable timer, which must not outlive the bridge's state.
    std::shared_ptr<bool> canVibrate_ = std::make_shared<bool>(true);
};

}  // namespace bw
