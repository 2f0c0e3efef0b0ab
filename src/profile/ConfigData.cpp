/*
 * Paces interstitials by total finished runs: PlayCount 3 with NuPlayCount 2 gives runs 3, 6, 9.
 */
#include "profile/ConfigData.h"

namespace bw {

bool ConfigData::isOfferInterstitialAfterRun(int finishedRuns) const {
    if (finishedRuns < NuPlayCount) return false;
    if (PlayCount == 1) return true;
    return PlayCount >= 2 && finishedRuns % PlayCount == 0;
}

}  // namespace bw
