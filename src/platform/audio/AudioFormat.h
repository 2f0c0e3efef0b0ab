// The mixer's output format: every voice is resampled to it.
#pragma once

namespace bw {

// Output frames per second. Songs and effects are authored at this rate, so
// at pitch 1 they play without resampling.
constexpr int kAudioOutputRate = 44100;
// Output channels, interleaved left then right.
constexpr int kAudioOutputChannels = 2;

}  // namespace bw
