// What the audio player reads of a run: the run's clock while it is being
// played, and the car's siren state. Kept apart so the player's own rules
// read without the run's classes.
#pragma once
#include <optional>

namespace bw {

struct AudioRunLink {
    // passTime of a run in state Gaming whose car has not reached the end flag; none otherwise.
    static std::optional<float> gamingPassTime();
    // Sets the run car's siren state to Mid when there is a car.
    static void markCarSirenMid();
};

}  // namespace bw
