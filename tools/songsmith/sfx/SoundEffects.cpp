/*
 * Finds an effect's recipe by name in the menu and run books, then draws it on a fresh canvas of
 * the length the recipe asks for.
 */
#include "sfx/SoundEffects.h"

#include "dsp/Rng.h"
#include "sfx/MenuSounds.h"
#include "sfx/RunSounds.h"

namespace songsmith {

// The list is kept by hand apart from the recipe books, so a name added here also needs a recipe,
// or render returns nothing for it.
const std::vector<std::string>& SoundEffects::names() {
    static const std::vector<std::string> n = {
        "tap",
        "use",
        "unlock",
        "lackmoney",
        "change_item",
        "change_car",
        "change_color",
        "enter_revive",
        "enter_shoppage",
        "enter_songpage",
        "enter_settlement",
        "popwnd",
        "warning",
        "taptoplay",
        "star1",
        "star2",
        "star3",
        "second",
        "reward",
        "police_begin",
        "police_mid",
        "police_fail",
        "playsong",
        "laser",
        "hitCube",
        "getgold",
        "getStar",
        "guide",
        "fly",
        "finish",
        "fever",
        "drift",
        "di",
        "glass",
    };
    return n;
}

std::vector<float> SoundEffects::render(const std::string& name) {
    // The menu book is searched first and wins if both hold the name.
    for (const RecipeBook* book : {&MenuSounds::recipes(), &RunSounds::recipes()}) {
        auto it = book->find(name);
        if (it == book->end()) continue;
        // Seeding from the name gives each call for an effect the same starting seed.
        SfxCanvas canvas(it->second.seconds, Rng::derive(7, name));
        return it->second.draw(canvas);
    }
    return {};
}

}  // namespace songsmith
