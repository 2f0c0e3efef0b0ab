// The build's switches, created on first use. That first use also decides
// whether this device may show adverts, and starts advertising when it may.
#pragma once
#include <string>

#include "profile/ConfigData.h"

namespace bw {

class Config {
public:
    // The switches; the first call creates them and runs the device check.
    static ConfigData& getConfigData();
    // True when the device is barred from advertising (false before the first getConfigData).
    static bool isDisableDevice();
    // Whether `model` is one of the ';'-separated names in `list`, ignoring letter case.
    static bool isListedModel(const std::string& list, const std::string& model);
};

}  // namespace bw
