// Template registration of the effect components.
#pragma once

namespace bw {

// Registers "ParticleSystem" and "Trail" with the component registry (idempotent).
void registerFxComponents();

}  // namespace bw
