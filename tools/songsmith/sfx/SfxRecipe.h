// A sound effect's recipe: how long its canvas is and how it is drawn.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sfx/SfxCanvas.h"

namespace songsmith {

struct SfxRecipe {
    double seconds;
    std::function<std::vector<float>(SfxCanvas&)> draw;
};

using RecipeBook = std::map<std::string, SfxRecipe>;

// Most effects finish at this peak; quieter ones name their own.
constexpr double kEffectPeak = 0.8;

// A tone shape from its most used settings.
inline ToneShape shape(Wave wave, double amp, double decay = 0, double cutoff = 0) {
    return {wave, amp, 0.003, decay, 0.5, cutoff};
}

}  // namespace songsmith
