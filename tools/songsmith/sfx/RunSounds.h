// Recipes of the sound effects of a run: hits, pickups, ramps, hazards, the police chase, the finish.
#pragma once
#include "sfx/SfxRecipe.h"

namespace songsmith {

class RunSounds {
public:
    // Every recipe of this book, by the name the game plays it by.
    static const RecipeBook& recipes();
};

}  // namespace songsmith
