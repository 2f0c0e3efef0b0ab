// The game's narrow door to the device. One implementation per platform;
// getInstance() creates the one for this build on first use.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace bw {

class PlatformUtil {
public:
    virtual ~PlatformUtil() = default;
    static PlatformUtil& getInstance();
    // Replaces the bridge (tests, or an Android build); takes ownership.
    static void setInstance(std::unique_ptr<PlatformUtil> p);
    // Bytes of memory of the last successful query; 0 before.
    static int64_t s_totalRam();

    virtual void init() = 0;
    virtual void vibrate() = 0;
    virtual int64_t getTotalRam() = 0;
    virtual std::string getCountryZipCode() = 0;
    virtual std::string getCPUInfo() = 0;
    virtual std::string getDeviceModel() = 0;
    virtual int getApiLevel() = 0;
    virtual void getREADPHONESTATE() = 0;
    virtual bool checkREADPHONESTATE() = 0;
    virtual bool isBlueToothHeadConnected() = 0;

protected:
    static void setTotalRam(int64_t bytes);
};

}  // namespace bw
