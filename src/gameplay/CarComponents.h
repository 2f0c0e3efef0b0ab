// Template registration of the player car's components.
#pragma once

namespace bw {

// Registers "CarScript", "TriggerEvent", "TriggerEventRelay", "CameraEvent" and
// the ghost car's "GhostCarScript", "GhostTriggerEvent" and "GhostTriggerEventRelay"
// with the component registry (idempotent).
void registerCarComponents();

}  // namespace bw
