/*
 * Puts the pass panel, its level pop-up and the leaderboard screen into the component registry,
 * each under its template type name.
 */
#include "pass/PassComponents.h"

#include "pass/BPRewardLayer.h"
#include "pass/PassTicketLayer.h"
#include "pass/RankLayer.h"
#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerPassComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<PassTicketLayer>("PassTicketLayer");
    r.add<BPRewardLayer>("BPRewardLayer");
    r.add<RankLayer>("RankLayer");
}

}  // namespace bw
