/*
 * Ties the names of five pop-up classes to their types in the component registry; each name must
 * match the one used where the component is looked up.
 */
#include "popups/PopupComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "popups/ChoiceFirstCarLayer.h"
#include "popups/GetWealthLayer.h"
#include "popups/RecommendUnlockLayer.h"
#include "popups/RewardLayer.h"
#include "popups/ShowRewardLayer.h"

namespace bw {

void registerPopupComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<RewardLayer>("RewardLayer");
    r.add<ShowRewardLayer>("ShowRewardLayer");
    r.add<GetWealthLayer>("GetWealthLayer");
    r.add<RecommendUnlockLayer>("RecommendUnlockLayer");
    r.add<ChoiceFirstCarLayer>("ChoiceFirstCarLayer");
}

}  // namespace bw
