/*
 * Hands out sprite atlases from a cache held in the current game's state. Each getter passes its
 * own slot and a fixed name to get, which calls the loader only while that slot is empty. The
 * loader sits in the same cache, so replacing it affects later loads but not slots already filled.
 */
#include "util/AtlasUtil.h"

#include "frame/Game.h"

namespace bw {
namespace {

// The slots start null, which get reads as not loaded yet.
struct AtlasCache {
    AtlasUtil::Loader loader = [](const std::string& name) { return Atlas::load(name); };
    AtlasUtil::AtlasPtr common, gameover, game, main, set, shop, shopHero, songicon, novice, gameResult, guanqia,
        review, car1, car2, car3, guide, passGiveCar, passTicket, rank;
};

// Returned by reference, so what get and setLoader write stays in the game's state.
AtlasCache& cache() { return gameState<AtlasCache>(); }

}  // namespace

// slot refers into the cache, so the assignment fills it for later callers. An empty loader is
// skipped, as calling an empty std::function throws; the result is then null.
AtlasUtil::AtlasPtr AtlasUtil::get(AtlasPtr& slot, const char* name) {
    // A missing atlas is not kept, so it is tried again once the resource is there.
    if (!slot && cache().loader) slot = cache().loader(name);
    return slot;
}

void AtlasUtil::setLoader(Loader loader) { cache().loader = std::move(loader); }

// Slot and name are paired by hand in each getter. Two getters sharing a slot would both return
// whichever atlas was loaded first.
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_common() { return get(cache().common, "common"); }
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_gameover() { return get(cache().gameover, "gameover"); }
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_game() { return get(cache().game, "game"); }
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_main() { return get(cache().main, "main"); }
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_set() { return get(cache().set, "set"); }
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_shop() { return get(cache().shop, "shop"); }
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_shopHero() { return get(cache().shopHero, "shopHero"); }
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_songicon() { return get(cache().songicon, "songicon"); }
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_novice() { return get(cache().novice, "novice"); }
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_gameResult() { return get(cache().gameResult, "gameResult"); }
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_guanqia() { return get(cache().guanqia, "guanqia"); }
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_review() { return get(cache().review, "review"); }
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_car1() { return get(cache().car1, "car1"); }
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_car2() { return get(cache().car2, "car2"); }
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_car3() { return get(cache().car3, "car3"); }
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_guide() { return get(cache().guide, "guide"); }
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_passGiveCar() { return get(cache().passGiveCar, "passGiveCar"); }
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_passTicket() { return get(cache().passTicket, "passTicket"); }
AtlasUtil::AtlasPtr AtlasUtil::getAtlas_rank() { return get(cache().rank, "rank"); }

}  // namespace bw
