// Template registration of the player car's components.
#pragma once

namespace bw {

// Registers "CarScript", "TriggerEvent", "TriggerEventRelay" and "CameraEvent"
// with the component registry (idempotent).
void registerCarComponents();

}  // namespace bw
