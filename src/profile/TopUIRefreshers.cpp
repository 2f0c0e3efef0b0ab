/*
 * Keeps a list of refresh callbacks and runs them after a currency change. add hands out the id
 * that remove later matches, and both currency events go through callAll, whose flag limits the
 * diamond pass.
 */
#include "profile/TopUIRefreshers.h"

#include <vector>

#include "frame/Game.h"
#include "platform/core/Log.h"

namespace bw {
namespace {

struct Entry {
    int id;
    std::function<void()> refresh;
    bool onDiamondToo;
};

struct RefresherState {
    std::vector<Entry> entries;
    int nextId = 1;
};

RefresherState& state() { return gameState<RefresherState>(); }

void callAll(bool diamond) {
    // A refresher may add or remove others; call a snapshot.
    std::vector<Entry> snapshot = state().entries;
    // An entry removed during this pass is still called from the copy; one added waits for the
    // next change.
    for (const Entry& e : snapshot) {
        if (diamond && !e.onDiamondToo) continue;
        try {
            e.refresh();
        } catch (const std::exception& ex) {
            // Caught per entry so that one failing callback does not stop the rest.
            Log::error(std::string("TopUIRefreshers.refresh: ") + ex.what());
        }
    }
}

}  // namespace

int TopUIRefreshers::add(std::function<void()> refresh, bool onDiamondToo) {
    RefresherState& s = state();
    int id = s.nextId++;
    s.entries.push_back({id, std::move(refresh), onDiamondToo});
    return id;
}

void TopUIRefreshers::remove(int id) {
    auto& v = state().entries;
    std::erase_if(v, [id](const Entry& e) { return e.id == id; });
}

void TopUIRefreshers::refreshAfterGold() { callAll(false); }
void TopUIRefreshers::refreshAfterDiamond() { callAll(true); }

}  // namespace bw
