#include "gameplay/MaterialColorManager.h"

#include "frame/Game.h"
#include "gameplay/MaterialColor.h"

namespace bw {
namespace {

struct SchemeState {
    std::vector<Ref<MaterialColor>> list;
    int curColor = 1;
};

// Objects outside a game (an engine-only test) have no scheme to follow.
SchemeState* state() {
    Game* g = Game::currentOrNull();
    return g ? &g->state<SchemeState>() : nullptr;
}

}  // namespace

void MaterialColorManager::setColor(int color) {
    SchemeState* s = state();
    if (!s) return;
    s->curColor = color;
    // A scheme change can make objects (and their MaterialColor) come or go, so
    // the walk goes by index from the end and reads the list again at each step.
    for (size_t i = s->list.size(); i-- > 0;) {
        if (i >= s->list.size()) continue;
        MaterialColor* mc = s->list[i].get();
        if (!mc) {
            s->list.erase(s->list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        mc->setColor(color);
    }
}

void MaterialColorManager::clear() {
    if (SchemeState* s = state()) {
        s->curColor = 1;
        s->list.clear();
    }
}

void MaterialColorManager::add(MaterialColor* mc) {
    if (SchemeState* s = state(); s && mc) s->list.emplace_back(mc);
}

int MaterialColorManager::curColor() {
    SchemeState* s = state();
    return s ? s->curColor : 1;
}

const std::vector<Ref<MaterialColor>>& MaterialColorManager::list() {
    static const std::vector<Ref<MaterialColor>> none;
    SchemeState* s = state();
    return s ? s->list : none;
}

}  // namespace bw
