// A mistake in a score, with the line it was found on.
#pragma once
#include <stdexcept>
#include <string>

namespace songsmith {

struct ScoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace songsmith
