// The engine system that plays every tween: once per frame, after the scene's
// updates and delayed calls, it moves each live tween on by the frame's scaled
// (or, per tween, unscaled) time and drops the finished, killed and orphaned ones.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"

namespace bw {

class Object;
class TweenCore;

class TweenSystem : public EngineSystem {
public:
    // The system of the live engine, or null when there is none (or it has no tween system).
    static TweenSystem* current();

    // Plays every live top-level tween on by one frame.
    void tick(float dt) override;
    // Takes a new tween; it plays from the next tick (one added during a tick: the next frame's).
    void add(std::shared_ptr<TweenCore> tween);
    // Kills every top-level tween that animates or is linked to `target`
    // (completing it first when asked); answers how many.
    int killTarget(const Object* target, bool complete);
    // Kills every top-level tween; answers how many.
    int killEverything(bool complete);
    // Top-level tweens not yet killed (a sequence counts once).
    size_t liveCount() const;

private:
    int killWhere(const std::function<bool(const TweenCore&)>& pick, bool complete);

    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace bw
