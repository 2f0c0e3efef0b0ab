// Registers the component types of the settlement screen with the template loader.
#pragma once

namespace bw {

// Safe to call more than once.
void registerResultComponents();

}  // namespace bw
