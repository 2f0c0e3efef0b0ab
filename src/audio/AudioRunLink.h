// What the audio player reads of a run: the run's clock while it is being
// played, and the car's siren state. The run binds it from above, so the
// player's own rules read without the run's classes.
#pragma once
#include <optional>

#include "frame/Seam.h"

namespace bw {

struct AudioRunLink {
    virtual ~AudioRunLink() = default;
    // passTime of a run in state Gaming whose car has not reached the end flag; none otherwise.
    virtual std::optional<float> gamingPassTime() = 0;
    // Sets the run car's siren state to Mid when there is a car.
    virtual void markCarSirenMid() = 0;

    struct Null;
};

// Without the run there is never a run being played.
struct AudioRunLink::Null : AudioRunLink {
    std::optional<float> gamingPassTime() override { return std::nullopt; }
    void markCarSirenMid() override { notBuilt("CarScript"); }
};

}  // namespace bw
