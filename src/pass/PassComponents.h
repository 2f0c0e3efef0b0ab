// Registers the component types of the battle pass and its reward pop-up with the template loader.
#pragma once

namespace bw {

// Safe to call more than once.
void registerPassComponents();

}  // namespace bw
