// The tester switches as the run and the settlement read them: the panel's,
// while it exists; all off otherwise.
#pragma once
#include "profile/TesterSwitches.h"

namespace bw {

struct DebugPanelBinding : TesterSwitches {
    bool isWuDi() override;
    bool isSanXing() override;
    std::optional<float> carSpeed() override;
};

}  // namespace bw
