// Registers the component types of the home screen: its frame, the showroom, the song list and the garage shop with the
// template loader.
#pragma once

namespace bw {

// Safe to call more than once.
void registerHomeComponents();

}  // namespace bw
