// Registers the component types of the settings tab, the language list and the review request with the template loader.
#pragma once

namespace bw {

// Safe to call more than once.
void registerSettingsComponents();

}  // namespace bw
