/*
 * Answers the run's questions about the tester switches by looking the panel up on every call, so
 * a panel created or destroyed later is noticed.
 */
#include "boot/DebugPanelBinding.h"

#include "boot/DebugPanelScript.h"

namespace bw {

bool DebugPanelBinding::isWuDi() {
    DebugPanelScript* p = DebugPanelScript::s_instance();
    return p && p->isWuDi;
}

bool DebugPanelBinding::isSanXing() {
    DebugPanelScript* p = DebugPanelScript::s_instance();
    return p && p->isSanXing;
}

std::optional<float> DebugPanelBinding::carSpeed() {
    DebugPanelScript* p = DebugPanelScript::s_instance();
    return p ? p->speedOverride() : std::nullopt;
}

}  // namespace bw
