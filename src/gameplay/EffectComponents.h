#pragma once

namespace bw {

// Registers the run's visual effect controllers (colour schemes, the car's
// visualiser, shader ramps, sky changes) by their template type names.
void registerEffectComponents();

}  // namespace bw
