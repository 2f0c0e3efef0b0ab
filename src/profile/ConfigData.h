// The build's switches: debug, interstitial pacing, withheld songs and the
// device models barred from advertising.
#pragma once
#include <string>

namespace bw {

struct ConfigData {
    bool isDebug = false;
    int PlayCount = 1;     // interstitial after every run (1) or every PlayCount-th run; <= 0 never
    int NuPlayCount = 2;   // no interstitial while fewer runs than this are finished
    int MainTab = 0;       // 1 = interstitial on home-screen tab changes
    int MainTabLimit = 0;  // ... while the day's count stays below this
    int isCanUseIllegal = 1;
    std::string disableDevice = "gtowifi;1906;dandelion;2120;2026";

    // Whether an interstitial follows a run, given the finished runs including that one.
    bool isOfferInterstitialAfterRun(int finishedRuns) const;
};

}  // namespace bw
