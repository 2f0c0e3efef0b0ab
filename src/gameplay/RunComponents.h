// Registers the run core's component types with the template loader.
#pragma once

namespace bw {

// Makes "GameLayer" and "GameItemScript" available to templates (safe to call more than once).
void registerRunComponents();

}  // namespace bw
