// The desktop bridge: fixed answers in place of a phone's.
#pragma once
#include "services/PlatformUtil.h"

namespace bw {

class Platform_PC : public PlatformUtil {
public:
    void init() override;
    void vibrate() override {}
    // 8 GB, also kept as s_totalRam.
    int64_t getTotalRam() override;
    std::string getCountryZipCode() override { return "US"; }
    std::string getCPUInfo() override { return "4-1300000"; }
    std::string getDeviceModel() override { return "PC"; }
    int getApiLevel() override { return 27; }
    void getREADPHONESTATE() override {}
    bool checkREADPHONESTATE() override { return true; }
    bool isBlueToothHeadConnected() override { return false; }
};

}  // namespace bw
