// The run's calls into the road and the car (the music player is in
// GameLayerLinksAudio.cpp, the HUD and the screens around the run in
// GameLayerLinksUi.cpp).
#include "gameplay/GameLayerLinks.h"

#include "gameplay/GameLayer.h"
#include "gameplay/GameLayerLinkDetect.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"

namespace bw {
namespace {

using links::Complete;
using links::live;

// --- Road ------------------------------------------------------------------

// Without the song's road the level lies on a straight line along +z, built
// at block_juli_beishu units per second as straight roads are.
float straightSpeed() {
    // The fallback of 80 applies only while no layer is live.
    GameLayer* gl = GameLayer::s_instance();
    return gl ? gl->block_juli_beishu : 80.0f;
}
// 91 s at 80 units per second gives 7280. Without a layer the length is 0, which pins the fallback
// positions to the origin.
float straightLength() {
    GameLayer* gl = GameLayer::s_instance();
    return gl ? gl->songAllTime * gl->block_juli_beishu : 0.0f;
}
float clamp01(float p) { return p < 0 ? 0 : (p > 1 ? 1 : p); }

// The partner class is a template parameter with a default, here and in the helpers below, so that
// the checks depend on it. The branch for an absent class or member is then discarded instead of
// failing to compile.
template <class R = GameRoadScript>
bool attachRoadVia(GameObject* road) {
    if constexpr (Complete<R>) {
        // A road prefab may already carry the component; a second one is not added.
        if (!road->getComponent<R>()) road->addComponent<R>();
        return true;
    }
    return false;
}

// Falls back in two cases: the class lacks the member at build time, or it has no live instance at
// run time.
template <class R = GameRoadScript>
Vec3 roadPosVia(float time) {
    if constexpr (requires(R* r, float t) { { r->getRoadPos(t) } -> std::convertible_to<Vec3>; }) {
        if (R* r = live<R>()) return r->getRoadPos(time);
    }
    float len = straightLength();
    float z = time * straightSpeed();
    // Held to the ends of the line: with a length of 7280, a time of 100 s at speed 80 gives 8000
    // and is cut to 7280, and a negative time gives 0.
    return {0, 0, z < 0 ? 0 : (z > len ? len : z)};
}

template <class R = GameRoadScript>
Quat roadRotateVia(float time) {
    if constexpr (requires(R* r, float t) { { r->getRoadRotate(t) } -> std::convertible_to<Quat>; }) {
        if (R* r = live<R>()) return r->getRoadRotate(time);
    }
    return Quat{};
}

template <class R = GameRoadScript>
Vec3 roadPosByProgressVia(float progress) {
    if constexpr (requires(R* r, float p) { { r->getRoadPosByProgress(p) } -> std::convertible_to<Vec3>; }) {
        if (R* r = live<R>()) return r->getRoadPosByProgress(progress);
    }
    // Progress is a share of the whole length, not a time: 0.5 of 7280 is z = 3640, and values
    // outside 0 to 1 are clamped to the ends.
    return {0, 0, clamp01(progress) * straightLength()};
}

template <class R = GameRoadScript>
Quat roadRotateByProgressVia(float progress) {
    if constexpr (requires(R* r, float p) { { r->getRoadRotateByProgress(p) } -> std::convertible_to<Quat>; }) {
        if (R* r = live<R>()) return r->getRoadRotateByProgress(progress);
    }
    return Quat{};
}

// --- Car -------------------------------------------------------------------

template <class C = CarScript, class V = MusicVisualization>
void attachCarVia(GameObject* car, int carId) {
    if constexpr (Complete<C>) {
        C* script = car->getComponent<C>();
        if (!script) script = car->addComponent<C>();
        // Runs for a component found on the prefab as well as for a new one, so the id is set
        // either way. A class without init(int) is still attached.
        if constexpr (requires(C* c, int id) { c->init(id); }) script->init(carId);
    }
    // Checked apart from the car component, so either one can be present without the other.
    if constexpr (Complete<V>) {
        if (!car->getComponent<V>()) car->addComponent<V>();
    }
}

// True means that the game is able to dress cars, not that this item was applied: a missing paint
// is logged and still returns true, and a tab other than 2, 3 or 4 changes nothing.
template <class C = CarScript>
bool dressCarVia(GameObject* car, int tab, int id, bool low) {
    // All three functions must exist, otherwise dressing is off altogether.
    if constexpr (requires(GameObject* g, int i, bool b) {
                      C::applyPaint(g, i, b);
                      C::applySticker(g, i);
                      C::applyWheel(g, i);
                  }) {
        if (tab == 2) {
            if (!C::applyPaint(car, id, low)) Log::error("GameLayer.setCar: no paint " + std::to_string(id));
        } else if (tab == 3) {
            C::applySticker(car, id);
        } else if (tab == 4) {
            C::applyWheel(car, id);
        }
        return true;
    }
    return false;
}

template <class C = CarScript>
void carStartGameVia() {
    if constexpr (requires(C* c) { c->startGame(); }) {
        if (C* c = live<C>()) c->startGame();
    }
}

template <class C = CarScript>
bool carCameraCanMoveVia() {
    if constexpr (requires(C* c) { { c->cameraCanMove } -> std::convertible_to<bool>; }) {
        if (C* c = live<C>()) return c->cameraCanMove;
    }
    return true;
}

template <class C = CarScript>
int carPoliceSoundTypeVia() {
    // Tests the cast instead of an implicit conversion, so a scoped enum is accepted as well as an
    // integer.
    if constexpr (requires(C* c) { static_cast<int>(c->policeSoundType); }) {
        if (C* c = live<C>()) return static_cast<int>(c->policeSoundType);
    }
    return 0;
}

// An empty result means that no value can be read, which keeps it distinct from a real 0.
template <class C = CarScript>
std::optional<int> carCurBloodVia() {
    if constexpr (requires(C* c) { { c->curBlood } -> std::convertible_to<int>; }) {
        if (C* c = live<C>()) return static_cast<int>(c->curBlood);
    }
    return std::nullopt;
}

template <class C = CarScript>
void freezeWheelsVia() {
    // The expression is only type-checked, never run, so begin() of an empty list is not
    // dereferenced.
    if constexpr (requires(C* c) { c->list_wheel_tween.begin()->pause(); }) {
        if (C* c = live<C>())
            for (auto& t : c->list_wheel_tween) t.pause();
    }
}

}  // namespace

// A null road gives false, the same answer as a game without the road component.
bool GameLayerLinks::attachRoad(GameObject* road) { return road && attachRoadVia<>(road); }
Vec3 GameLayerLinks::roadPos(float time) { return roadPosVia<>(time); }
Quat GameLayerLinks::roadRotate(float time) { return roadRotateVia<>(time); }
Vec3 GameLayerLinks::roadPosByProgress(float progress) { return roadPosByProgressVia<>(progress); }
Quat GameLayerLinks::roadRotateByProgress(float progress) { return roadRotateByProgressVia<>(progress); }

void GameLayerLinks::attachCar(GameObject* car, int carId) {
    if (car) attachCarVia<>(car, carId);
}
bool GameLayerLinks::dressCar(GameObject* car, int curShowTab, int id) {
    // Read on each call, so a changed graphics setting applies from the next dressing on.
    bool low = GameData::getSetData<int>(SetData::graphic) == 1;
    return car && dressCarVia<>(car, curShowTab, id, low);
}
void GameLayerLinks::carStartGame() { carStartGameVia<>(); }
bool GameLayerLinks::carCameraCanMove() { return carCameraCanMoveVia<>(); }
int GameLayerLinks::carPoliceSoundType() { return carPoliceSoundTypeVia<>(); }
std::optional<int> GameLayerLinks::carCurBlood() { return carCurBloodVia<>(); }
void GameLayerLinks::freezeWheels() { freezeWheelsVia<>(); }

}  // namespace bw
