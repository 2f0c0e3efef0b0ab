/*
 * Ties the name of each reward and offer pop-up to its C++ type in the shared component registry,
 * so a name here has to match the one used to look the component up.
 */
#include "progression/PopupComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "progression/ChoiceFirstCarLayer.h"
#include "progression/GetWealthLayer.h"
#include "progression/RecommendUnlockLayer.h"
#include "progression/RewardLayer.h"
#include "progression/ShowRewardLayer.h"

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
