// Registers the audio player's component types with the template loader.
#pragma once

namespace bw {

// Registers "AudioScript" and the engine's "AudioSource" (idempotent).
void registerAudioComponents();

}  // namespace bw
