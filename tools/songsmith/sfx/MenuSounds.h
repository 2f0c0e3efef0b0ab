// Recipes of the sound effects of the interface: buttons, pages, pop-ups, rewards, countdowns.
#pragma once
#include "sfx/SfxRecipe.h"

namespace songsmith {

class MenuSounds {
public:
    // Every recipe of this book, by the name the game plays it by.
    static const RecipeBook& recipes();
};

}  // namespace songsmith
