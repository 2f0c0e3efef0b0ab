// A whole headless run over a beat map made of raw bytes: boot, the loading
// screen, the car setup tap and a few hundred frames of the run with the
// autopilot steering. Used by the run fuzz target and a unit test.
#pragma once
#include <cstddef>
#include <cstdint>

namespace bw::fuzz {

// Plays the bytes as song 1001's beat map; `runFrames` frames once the run is going.
void beatMapRun(const uint8_t* data, size_t size, int runFrames = 300);

}  // namespace bw::fuzz
