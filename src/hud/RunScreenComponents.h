// Registers the run screens' component types with the template loader.
#pragma once

namespace bw {

// Makes "GameUILayer", "GameSetCarLayer", "TurntableLayer", "GoldNotEnoughLayer" and
// "PassGiveCarLayer" available to templates (safe to call more than once).
void registerRunScreenComponents();

}  // namespace bw
