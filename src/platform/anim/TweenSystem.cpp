#include "platform/anim/TweenSystem.h"

#include <algorithm>

#include "platform/anim/Tween.h"
#include "platform/anim/TweenCore.h"
#include "platform/core/Time.h"

namespace bw {

void installTweens(Engine& engine) {
    if (!engine.findSystem<TweenSystem>()) engine.addOwnedSystem(std::make_unique<TweenSystem>());
}

TweenSystem* TweenSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<TweenSystem>() : nullptr;
}

void TweenSystem::add(std::shared_ptr<TweenCore> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenSystem::tick(float dt) {
    const float unscaledDt = Time::unscaledDeltaTime();
    // Callbacks may add tweens (they wait for the next frame) or kill any
    // tween (it is only marked): indices stay valid and nothing is freed here.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* t = tweens_[i].get();
        if (t->killed() || t->nested()) continue;
        if (!t->alive()) {
            t->dieSilently();
            continue;
        }
        if (t->paused() || t->complete()) continue;
        t->advance(t->unscaledTime() ? unscaledDt : dt);
    }
    // Nested tweens are played by their sequence, which owns them from now on.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const std::shared_ptr<TweenCore>& t) { return t->killed() || t->nested(); }),
                  tweens_.end());
}

int TweenSystem::killTarget(const Object* target, bool complete) {
    if (!target) return 0;
    return killWhere([target](const TweenCore& t) { return t.matches(target); }, complete);
}

int TweenSystem::killEverything(bool complete) {
    return killWhere([](const TweenCore&) { return true; }, complete);
}

int TweenSystem::killWhere(const std::function<bool(const TweenCore&)>& pick, bool complete) {
    int killed = 0;
    // Only the tweens alive now: ones that completion callbacks start live on.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];  // completing may add tweens and move the list
        if (t->killed() || t->nested() || !pick(*t)) continue;
        if (!t->alive()) {
            t->dieSilently();
            continue;
        }
        if (complete) t->completeNow();
        t->kill();
        ++killed;
    }
    return killed;
}

size_t TweenSystem::liveCount() const {
    size_t n = 0;
    for (auto& t : tweens_)
        if (!t->killed() && !t->nested()) ++n;
    return n;
}

}  // namespace bw
