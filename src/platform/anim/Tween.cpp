/*
 * Creates tweens and steers them through weak handles. A factory checks its target or setter,
 * builds a core that knows how to read and write the value, and passes it to launch, which ties it
 * to its target, gives it to the current TweenSystem and returns a handle. Later calls on the
 * handle lock the core again through live and do nothing when it is gone or killed. Failed
 * factories log and return an empty handle, so chained settings still run without effect.
 */
#include "platform/anim/Tween.h"

#include <string>
#include <utility>

#include "platform/anim/TweenCore.h"
#include "platform/anim/TweenPropertyCore.h"
#include "platform/anim/TweenRotationCore.h"
#include "platform/anim/TweenSequence.h"
#include "platform/anim/TweenSequenceCore.h"
#include "platform/anim/TweenSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphic.h"

namespace bw {
namespace {

// `op` names the public call in the log, so an error points at the factory that was used.
TweenSystem* systemFor(const char* op) {
    TweenSystem* s = TweenSystem::current();
    if (!s) Log::error(std::string(op) + ": no tween system (installTweens was not called)");
    return s;
}

bool hasTarget(const void* target, const char* op) {
    if (!target) Log::error(std::string(op) + ": no target");
    return target != nullptr;
}

// Hands a new tween to the system; the handle only watches it.
Tween launch(std::shared_ptr<TweenCore> core, TweenLifeLink target, const char* op) {
    TweenSystem* s = systemFor(op);
    if (!s) return {};
    // The target is set before the system gets the core, so the tween is already tied to its
    // object when it is added.
    core->setTarget(std::move(target));
    // Taken before the move below, which leaves `core` empty.
    std::weak_ptr<TweenCore> watch = core;
    s->add(std::move(core));
    return Tween(std::move(watch));
}

// A tween of one transform value. The accessors get the transform by pointer:
// it stays valid for as long as the tween may run, since the tween dies with its object.
template <class T, class Get, class Set>
Tween transformTween(GameObject* target, T to, float duration, Get get, Set set, const char* op) {
    if (!hasTarget(target, op)) return {};
    Transform* tr = &target->transform();
    auto core = std::make_shared<TweenPropertyCore<T>>(
        duration, to, [tr, get] { return get(*tr); }, [tr, set](const T& v) { set(*tr, v); });
    return launch(std::move(core), TweenLifeLink(target), op);
}

// One axis of a vector, written without touching the other two.
template <class Read, class Write>
Tween axisTween(GameObject* target, int axis, float to, float duration, Read read, Write write, const char* op) {
    auto get = [axis, read](Transform& t) {
        Vec3 v = read(t);
        return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
    };
    // Reads the whole vector afresh on every write, so tweens on different axes can run together:
    // after X has written (5, 0, 0), Y reads that and writes (5, 3, 0). A vector kept from the
    // start would undo the other tween's work.
    auto set = [axis, read, write](Transform& t, float value) {
        Vec3 v = read(t);
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
        write(t, v);
    };
    return transformTween<float>(target, to, duration, get, set, op);
}

const auto readLocalPos = [](Transform& t) { return t.localPosition(); };
const auto writeLocalPos = [](Transform& t, Vec3 v) { t.setLocalPosition(v); };
const auto readScale = [](Transform& t) { return t.localScale(); };
const auto writeScale = [](Transform& t, Vec3 v) { t.setLocalScale(v); };

// Shared by local and world rotations. The relative flag is set before launch, so it is in place
// before the tween can start.
Tween rotationTween(GameObject* target, Vec3 euler, float duration, RotateMode mode, bool world, bool relative,
                    const char* op) {
    if (!hasTarget(target, op)) return {};
    auto core = std::make_shared<TweenRotationCore>(&target->transform(), euler, duration, mode, world);
    core->setRelative(relative);
    return launch(std::move(core), TweenLifeLink(target), op);
}

template <class T>
Tween valueTween(T from, T to, float duration, std::function<void(T)> setter, const char* op) {
    // An empty std::function would throw when called, so it is refused here, where the log can
    // still name the factory.
    if (!setter) {
        Log::error(std::string(op) + ": no setter");
        return {};
    }
    auto core = std::make_shared<TweenPropertyCore<T>>(duration, from, to, [setter](const T& v) { setter(v); });
    // The empty link means no object ends this tween until linkTo gives it one.
    return launch(std::move(core), TweenLifeLink(), op);
}

}  // namespace

// --- Factories ---

Tween Tween::localMove(GameObject* target, Vec3 to, float duration) {
    return transformTween<Vec3>(target, to, duration, readLocalPos, writeLocalPos, "Tween.localMove");
}
Tween Tween::localMoveX(GameObject* target, float to, float duration) {
    return axisTween(target, 0, to, duration, readLocalPos, writeLocalPos, "Tween.localMoveX");
}
Tween Tween::localMoveY(GameObject* target, float to, float duration) {
    return axisTween(target, 1, to, duration, readLocalPos, writeLocalPos, "Tween.localMoveY");
}
Tween Tween::localMoveZ(GameObject* target, float to, float duration) {
    return axisTween(target, 2, to, duration, readLocalPos, writeLocalPos, "Tween.localMoveZ");
}
Tween Tween::move(GameObject* target, Vec3 to, float duration) {
    return transformTween<Vec3>(
        target, to, duration, [](Transform& t) { return t.position(); }, [](Transform& t, Vec3 v) { t.setPosition(v); },
        "Tween.move");
}
Tween Tween::localRotate(GameObject* target, Vec3 euler, float duration, RotateMode mode) {
    return rotationTween(target, euler, duration, mode, false, false, "Tween.localRotate");
}
// The mode is fixed to Beyond360 because the shortest way would lose whole turns: a delta of -360
// ends at the orientation it began with.
Tween Tween::localRotateBy(GameObject* target, Vec3 delta, float duration) {
    return rotationTween(target, delta, duration, RotateMode::Beyond360, false, true, "Tween.localRotateBy");
}
Tween Tween::rotate(GameObject* target, Vec3 euler, float duration, RotateMode mode) {
    return rotationTween(target, euler, duration, mode, true, false, "Tween.rotate");
}
Tween Tween::scale(GameObject* target, Vec3 to, float duration) {
    return transformTween<Vec3>(target, to, duration, readScale, writeScale, "Tween.scale");
}
Tween Tween::scale(GameObject* target, float uniform, float duration) {
    return transformTween<Vec3>(target, Vec3{uniform, uniform, uniform}, duration, readScale, writeScale,
                                "Tween.scale");
}
Tween Tween::scaleX(GameObject* target, float to, float duration) {
    return axisTween(target, 0, to, duration, readScale, writeScale, "Tween.scaleX");
}
Tween Tween::scaleY(GameObject* target, float to, float duration) {
    return axisTween(target, 1, to, duration, readScale, writeScale, "Tween.scaleY");
}

// The accessors hold the raw Graphic pointer, so the life link to the same component is what must
// end the tween before that pointer goes stale.
Tween Tween::fade(Graphic* target, float alpha, float duration) {
    if (!hasTarget(target, "Tween.fade")) return {};
    auto core = std::make_shared<TweenPropertyCore<float>>(
        duration, alpha, [target] { return target->alpha(); }, [target](const float& a) { target->setAlpha(a); });
    return launch(std::move(core), TweenLifeLink(static_cast<Component*>(target)), "Tween.fade");
}

Tween Tween::color(Graphic* target, Color to, float duration) {
    if (!hasTarget(target, "Tween.color")) return {};
    auto core = std::make_shared<TweenPropertyCore<Color>>(
        duration, to, [target] { return target->color(); }, [target](const Color& c) { target->setColor(c); });
    return launch(std::move(core), TweenLifeLink(static_cast<Component*>(target)), "Tween.color");
}

Tween Tween::value(float from, float to, float duration, std::function<void(float)> setter) {
    return valueTween<float>(from, to, duration, std::move(setter), "Tween.value");
}
Tween Tween::value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter) {
    return valueTween<Vec3>(from, to, duration, std::move(setter), "Tween.value");
}
Tween Tween::value(Color from, Color to, float duration, std::function<void(Color)> setter) {
    return valueTween<Color>(from, to, duration, std::move(setter), "Tween.value");
}

// Keeps its own reference to the core while launch passes another to the system. If launch failed,
// the handle has no core and an empty sequence is returned, not one that no system would play.
TweenSequence Tween::sequence() {
    auto core = std::make_shared<TweenSequenceCore>();
    Tween t = launch(core, TweenLifeLink(), "Tween.sequence");
    return t.core() ? TweenSequence(core) : TweenSequence();
}

// Without a tween system there is nothing to kill, so this answers 0 and, unlike the factories,
// logs nothing.
int Tween::killAll(const Object* target, bool complete) {
    TweenSystem* s = TweenSystem::current();
    return s ? s->killTarget(target, complete) : 0;
}

int Tween::killEverything(bool complete) {
    TweenSystem* s = TweenSystem::current();
    return s ? s->killEverything(complete) : 0;
}

int Tween::liveCount() {
    TweenSystem* s = TweenSystem::current();
    return s ? static_cast<int>(s->liveCount()) : 0;
}

// --- Handle ---

std::shared_ptr<TweenCore> Tween::core() const {
    // The killed test is needed besides the lock: a killed core can still exist while someone
    // holds a reference. The shared_ptr returned keeps the core alive while the caller uses it.
    auto c = core_.lock();
    return c && !c->killed() ? c : nullptr;
}

// Calls that would disturb a sequence's timing or playback pass `op` and are refused for a nested
// tween. Settings such as ease and callbacks, and the queries, leave it null and work inside a
// sequence too.
std::shared_ptr<TweenCore> Tween::live(const char* op) const {
    auto c = core();
    if (c && op && c->nested()) {
        Log::warn(std::string(op) + ": the tween plays inside a sequence; control the sequence");
        return nullptr;
    }
    return c;
}

Tween& Tween::setEase(Ease ease) {
    if (auto c = live()) c->setEase(ease);
    return *this;
}
// Both the nested and the started case leave the delay as it was, each with its own warning.
Tween& Tween::setDelay(float seconds) {
    auto c = live("Tween.setDelay");
    if (c && c->started())
        Log::warn("Tween.setDelay: the tween has already started");
    else if (c)
        c->setDelay(seconds);
    return *this;
}
// TweenCore turns any negative count into -1 (endless) and 0 into 1.
Tween& Tween::setLoops(int count, LoopType type) {
    if (auto c = live("Tween.setLoops")) c->setLoops(count, type);
    return *this;
}
Tween& Tween::setRelative(bool on) {
    if (auto c = live())
        if (!c->setRelative(on)) Log::warn("Tween.setRelative: this tween has no relative form");
    return *this;
}
Tween& Tween::setUnscaledTime(bool on) {
    if (auto c = live()) c->setUnscaledTime(on);
    return *this;
}
Tween& Tween::setAutoKill(bool on) {
    if (auto c = live()) c->setAutoKill(on);
    return *this;
}
// The first owner of a tween without a target becomes its target; otherwise the owner goes into
// the separate link, so the target stays. TweenCore::matches looks at both.
Tween& Tween::linkTo(GameObject* owner) {
    if (auto c = live()) c->hasTarget() ? c->setLink(TweenLifeLink(owner)) : c->setTarget(TweenLifeLink(owner));
    return *this;
}
Tween& Tween::linkTo(Component* owner) {
    if (auto c = live()) c->hasTarget() ? c->setLink(TweenLifeLink(owner)) : c->setTarget(TweenLifeLink(owner));
    return *this;
}
Tween& Tween::onComplete(Callback fn) {
    if (auto c = live()) c->setOnComplete(std::move(fn));
    return *this;
}
Tween& Tween::onStep(Callback fn) {
    if (auto c = live()) c->setOnStep(std::move(fn));
    return *this;
}
Tween& Tween::onLoopComplete(Callback fn) {
    if (auto c = live()) c->setOnLoopComplete(std::move(fn));
    return *this;
}
Tween& Tween::onKill(Callback fn) {
    if (auto c = live()) c->setOnKill(std::move(fn));
    return *this;
}

void Tween::pause() {
    if (auto c = live("Tween.pause")) c->setPaused(true);
}
void Tween::play() {
    if (auto c = live("Tween.play")) c->setPaused(false);
}
// Also lifts a pause. A completed tween can be restarted only if auto-kill was off, since
// otherwise completing has killed it and live answers null.
void Tween::restart() {
    if (auto c = live("Tween.restart")) c->restartNow();
}
// An endless tween stops at the end of its running loop: with two loops of 1 s done and no delay,
// it goes to 3 s. With auto-kill on, the tween is then killed as well.
void Tween::complete() {
    if (auto c = live("Tween.complete")) c->completeNow();
}
void Tween::kill(bool complete) {
    auto c = live("Tween.kill");  // held: completing runs callbacks that may drop every other reference
    if (!c) return;
    if (complete) c->completeNow();
    // Does nothing if completing has already killed the tween, so onKill is not run twice. It is
    // still needed when auto-kill is off.
    c->kill();
}

bool Tween::isActive() const { return core() != nullptr; }
// A tween waiting out its delay counts as playing, since only pausing and completing are tested.
bool Tween::isPlaying() const {
    auto c = live();
    return c && !c->paused() && !c->complete();
}
// False once auto-kill has removed the finished tween, because the handle is then dead; to ask
// afterwards, turn auto-kill off.
bool Tween::isComplete() const {
    auto c = live();
    return c && c->complete();
}
double Tween::elapsed() const {
    auto c = live();
    return c ? c->position() : 0;
}

}  // namespace bw
