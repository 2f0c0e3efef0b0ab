// Registers the component types of advertising with the template loader.
#pragma once

namespace bw {

// Safe to call more than once.
void registerAdComponents();

}  // namespace bw
