/*
 * Remembers, per game, which missing parts were reached; without a live game nothing is recorded
 * or logged.
 */
#include "frame/Seam.h"

#include <set>

#include "platform/core/Log.h"

namespace bw {
namespace {

struct NotBuiltNames {
    std::set<std::string> names;
};

}  // namespace

void notBuilt(const std::string& name) {
    Game* g = Game::currentOrNull();
    if (!g) return;
    // insert reports true only for a new name, which limits the warning to once.
    if (g->state<NotBuiltNames>().names.insert(name).second) Log::warn("not built: " + name);
}

bool wasNotBuilt(const std::string& name) {
    Game* g = Game::currentOrNull();
    return g && g->state<NotBuiltNames>().names.count(name) > 0;
}

}  // namespace bw
