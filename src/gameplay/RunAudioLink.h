// The run's side of what the audio player reads of it.
#pragma once
#include "audio/AudioRunLink.h"

namespace bw {

struct RunAudioLink : AudioRunLink {
    std::optional<float> gamingPassTime() override;
    void markCarSirenMid() override;
};

}  // namespace bw
