// Registers the component types of the reward and offer pop-ups with the template loader.
#pragma once

namespace bw {

// Safe to call more than once.
void registerPopupComponents();

}  // namespace bw
