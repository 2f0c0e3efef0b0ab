// Tweens: changes of a transform, a graphic's colour or any value over time,
// played by the engine's tween system (installTweens) in scaled game time.
//
//   Tween::localMove(toast, {0, 200, 0}, 1.0f).onComplete([] { ... });
//   Tween::localRotateBy(spinner, {0, 0, -360}, 2.0f).setEase(Ease::Linear).setLoops(-1, LoopType::Incremental);
//
// A tween starts playing by itself on the next tween tick, with ease OutQuad,
// and takes its start values when its delay has passed. It dies with its
// target: once the target is destroyed it stops without running any callback.
// A Tween is a weak handle: once the tween finished or was killed, every call
// on it does nothing. A tween placed in a sequence is played by the sequence;
// control the sequence instead.
#pragma once
#include <functional>
#include <memory>

#include "platform/anim/Ease.h"
#include "platform/anim/TweenTypes.h"
#include "platform/core/Math.h"

namespace bw {

class Component;
class Engine;
class GameObject;
class Graphic;
class Object;
class TweenCore;
class TweenSequence;

// Adds the tween system to the engine as an owned system; does nothing when it is already there.
void installTweens(Engine& engine);

class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    // --- Transform tweens (null target: logged, empty handle) ---
    // Local position to `to`.
    static Tween localMove(GameObject* target, Vec3 to, float duration);
    // One axis of the local position; the other two stay free for other tweens.
    static Tween localMoveX(GameObject* target, float to, float duration);
    static Tween localMoveY(GameObject* target, float to, float duration);
    static Tween localMoveZ(GameObject* target, float to, float duration);
    // World position to `to`.
    static Tween move(GameObject* target, Vec3 to, float duration);
    // Local rotation to Euler angles (degrees).
    static Tween localRotate(GameObject* target, Vec3 euler, float duration, RotateMode mode = RotateMode::Shortest);
    // Local rotation on by `delta` Euler degrees, whole turns included (Beyond360, relative).
    static Tween localRotateBy(GameObject* target, Vec3 delta, float duration);
    // World rotation to Euler angles (degrees).
    static Tween rotate(GameObject* target, Vec3 euler, float duration, RotateMode mode = RotateMode::Shortest);
    // Local scale to `to`, or to a uniform scale.
    static Tween scale(GameObject* target, Vec3 to, float duration);
    static Tween scale(GameObject* target, float uniform, float duration);
    static Tween scaleX(GameObject* target, float to, float duration);
    static Tween scaleY(GameObject* target, float to, float duration);

    // --- Graphic tweens ---
    // The graphic's alpha to `alpha`.
    static Tween fade(Graphic* target, float alpha, float duration);
    // The graphic's whole colour to `to`.
    static Tween color(Graphic* target, Color to, float duration);

    // --- Value tweens: the setter gets every value from `from` to `to`; linkTo ties them to an object ---
    static Tween value(float from, float to, float duration, std::function<void(float)> setter);
    static Tween value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter);
    static Tween value(Color from, Color to, float duration, std::function<void(Color)> setter);

    // An empty sequence that plays once its items are placed (see TweenSequence).
    static TweenSequence sequence();

    // Kills every tween on `target` (a GameObject or a component), including
    // sequences that animate it, completing them first when asked. Answers how many.
    static int killAll(const Object* target, bool complete = false);
    // Kills every tween there is. Answers how many.
    static int killEverything(bool complete = false);
    // How many tweens play or wait (a sequence counts once).
    static int liveCount();

    // --- Settings; each answers the handle for chaining ---
    Tween& setEase(Ease ease);
    // Seconds to wait before starting; ignored (and logged) once the tween has started.
    Tween& setDelay(float seconds);
    // Plays `count` loops (-1: endless) of the given type.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // End values count from the start values (transform and graphic tweens).
    Tween& setRelative(bool on = true);
    // Plays in unscaled time, so it runs on while the game's time scale is 0.
    Tween& setUnscaledTime(bool on = true);
    // false: a completed tween stays (at its end) until killed, so it can be restarted.
    Tween& setAutoKill(bool on);
    // The tween also dies with this object or component (the target of a value tween).
    Tween& linkTo(GameObject* owner);
    Tween& linkTo(Component* owner);
    // Runs once when the tween reaches its end (not when killed, nor when its target is gone).
    Tween& onComplete(Callback fn);
    // Runs every time the tween's values are updated.
    Tween& onStep(Callback fn);
    // Runs at the end of every loop.
    Tween& onLoopComplete(Callback fn);
    // Runs when the tween is killed or completes and is removed.
    Tween& onKill(Callback fn);

    // --- Control ---
    void pause();
    void play();
    // Back to the start values, then plays again (its delay included).
    void restart();
    // Jumps to the end values and completes (an endless tween: the end of its running loop).
    void complete();
    // Stops for good; with complete, jumps to the end and completes first.
    void kill(bool complete = false);

    // Still playing, paused or kept after completing.
    bool isActive() const;
    bool isPlaying() const;
    bool isComplete() const;
    // Seconds played so far, delay included (0 for a dead handle).
    double elapsed() const;
    // The tween behind the handle while it is alive (for the engine and tests).
    std::shared_ptr<TweenCore> core() const;

protected:
    // The tween when it is alive; with `op`, null (and logged) for a tween inside a sequence.
    std::shared_ptr<TweenCore> live(const char* op = nullptr) const;

private:
    std::weak_ptr<TweenCore> core_;
};

}  // namespace bw

// Sequences build on the handle above; every user of tweens can make one.
#include "platform/anim/TweenSequence.h"
