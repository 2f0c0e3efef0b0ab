// The app's own Android tools class, reached through the engine's bridge to
// static Android methods. Each call answers none (or false) when the call
// could not be made, so the caller can pick its own fall-back.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace bw {

// Handle of the running Android activity; empty when there is none.
struct AndroidActivity {
    void* handle = nullptr;
    explicit operator bool() const { return handle != nullptr; }
};

class AndroidTools {
public:
    virtual ~AndroidTools() = default;

    // Opens the tools class by its Java name; false when it cannot be found.
    virtual bool openToolsClass(const std::string& javaClassName) = 0;
    // Whether the engine's Android player class can be reached.
    virtual bool hasPlayerClass() = 0;
    // The running activity from the player class, or an empty handle.
    virtual AndroidActivity currentActivity() = 0;

    // Static methods of the tools class; none / false when the call failed.
    virtual bool vibrate(AndroidActivity activity, int milliseconds) = 0;
    virtual std::optional<int64_t> getTotalRam(AndroidActivity activity) = 0;
    virtual std::optional<std::string> getCountryZipCode(AndroidActivity activity) = 0;
    virtual std::optional<std::string> getCPUInfo() = 0;
    virtual std::optional<std::string> getDeviceModel() = 0;
    virtual std::optional<int> getApiLevel() = 0;
    virtual bool getREADPHONESTATE(AndroidActivity activity) = 0;
    virtual std::optional<bool> checkREADPHONESTATE(AndroidActivity activity) = 0;
    virtual std::optional<bool> isBlueToothHeadConnected() = 0;
};

// The bridge of this build: on the desktop one that reaches nothing.
std::unique_ptr<AndroidTools> createAndroidTools();

}  // namespace bw
