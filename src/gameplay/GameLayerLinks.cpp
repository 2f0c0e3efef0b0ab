// The run's calls into the road, the car and the music player (the HUD and
// the screens around the run are in GameLayerLinksUi.cpp).
#include "gameplay/GameLayerLinks.h"

#include <type_traits>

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
    GameLayer* gl = GameLayer::s_instance();
    return gl ? gl->block_juli_beishu : 80.0f;
}
float straightLength() {
    GameLayer* gl = GameLayer::s_instance();
    return gl ? gl->songAllTime * gl->block_juli_beishu : 0.0f;
}
float clamp01(float p) { return p < 0 ? 0 : (p > 1 ? 1 : p); }

template <class R = GameRoadScript>
bool attachRoadVia(GameObject* road) {
    if constexpr (Complete<R>) {
        if (!road->getComponent<R>()) road->addComponent<R>();
        return true;
    }
    return false;
}

template <class R = GameRoadScript>
Vec3 roadPosVia(float time) {
    if constexpr (requires(R* r, float t) { { r->getRoadPos(t) } -> std::convertible_to<Vec3>; }) {
        if (R* r = live<R>()) return r->getRoadPos(time);
    }
    float len = straightLength();
    float z = time * straightSpeed();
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
        if constexpr (requires(C* c, int id) { c->init(id); }) script->init(carId);
    }
    if constexpr (Complete<V>) {
        if (!car->getComponent<V>()) car->addComponent<V>();
    }
}

template <class C = CarScript>
bool dressCarVia(GameObject* car, int tab, int id, bool low) {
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
    if constexpr (requires(C* c) { static_cast<int>(c->policeSoundType); }) {
        if (C* c = live<C>()) return static_cast<int>(c->policeSoundType);
    }
    return 0;
}

template <class C = CarScript>
std::optional<int> carCurBloodVia() {
    if constexpr (requires(C* c) { { c->curBlood } -> std::convertible_to<int>; }) {
        if (C* c = live<C>()) return static_cast<int>(c->curBlood);
    }
    return std::nullopt;
}

template <class C = CarScript>
void freezeWheelsVia() {
    if constexpr (requires(C* c) { c->list_wheel_tween.begin()->pause(); }) {
        if (C* c = live<C>())
            for (auto& t : c->list_wheel_tween) t.pause();
    }
}

// --- Music -----------------------------------------------------------------

// The music player's source, whether the audio player holds it by pointer, handle or value.
template <class A>
auto* musicPlayerOf(A* a) {
    if constexpr (requires { a->m_musicPlayer.get(); }) {
        return a->m_musicPlayer.get();
    } else if constexpr (std::is_pointer_v<decltype(a->m_musicPlayer)>) {
        return a->m_musicPlayer;
    } else {
        return &a->m_musicPlayer;
    }
}

template <class A>
concept HasMusicPlayer = requires(A* a) { a->m_musicPlayer; };

// Runs fn with the audio player when the game has one.
template <class A = AudioScript>
void musicCall(auto&& fn) {
    if constexpr (Complete<A>) {
        if (A* a = links::audio<A>()) fn(a);
    }
}

template <class A = AudioScript>
void restartMusicVia() {
    if constexpr (Complete<A>) {
        A* a = links::audio<A>();
        if (!a) return;
        if constexpr (HasMusicPlayer<A>) {
            auto* p = musicPlayerOf(a);
            if constexpr (requires { p->setPitch(1.0f); }) {
                if (p) p->setPitch(1.0f);
            }
            if constexpr (requires { p->setTime(0.0f); }) {
                if (p) p->setTime(0.0f);
            }
        }
        if constexpr (requires { a->resumeMusic(); }) a->resumeMusic();
    }
}

template <class A = AudioScript>
std::optional<float> musicTimeVia() {
    if constexpr (Complete<A> && HasMusicPlayer<A>) {
        if (A* a = links::audio<A>()) {
            auto* p = musicPlayerOf(a);
            if constexpr (requires { { p->time() } -> std::convertible_to<float>; }) {
                if (p) return static_cast<float>(p->time());
            }
        }
    }
    return std::nullopt;
}

template <class A = AudioScript>
std::optional<float> musicLengthVia() {
    if constexpr (Complete<A> && HasMusicPlayer<A>) {
        if (A* a = links::audio<A>()) {
            auto* p = musicPlayerOf(a);
            if constexpr (requires { { p->length() } -> std::convertible_to<float>; }) {
                if (p) return static_cast<float>(p->length());
            }
        }
    }
    return std::nullopt;
}

template <class A = AudioScript>
bool isMusicPlayingVia() {
    if constexpr (Complete<A> && HasMusicPlayer<A>) {
        if (A* a = links::audio<A>()) {
            auto* p = musicPlayerOf(a);
            if constexpr (requires { { p->isPlaying() } -> std::convertible_to<bool>; }) {
                return p && p->isPlaying();
            }
        }
    }
    return false;
}

template <class A = AudioScript>
bool playMusicByDownFileVia(const std::string& file, bool loop, std::function<void()> loaded) {
    if constexpr (requires(A* a) { a->playMusicByDownFile(file, loop, loaded); }) {
        if (A* a = links::audio<A>()) {
            a->playMusicByDownFile(file, loop, std::move(loaded));
            return true;
        }
    }
    return false;
}

template <class A = AudioScript>
float advanceClockVia(float passTime, float dt) {
    if constexpr (requires(A* a, float t) { { a->advanceRunClock(t, t) } -> std::convertible_to<float>; }) {
        if (A* a = links::audio<A>()) return a->advanceRunClock(passTime, dt);
    }
    return passTime + dt;
}

}  // namespace

bool GameLayerLinks::attachRoad(GameObject* road) { return road && attachRoadVia<>(road); }
Vec3 GameLayerLinks::roadPos(float time) { return roadPosVia<>(time); }
Quat GameLayerLinks::roadRotate(float time) { return roadRotateVia<>(time); }
Vec3 GameLayerLinks::roadPosByProgress(float progress) { return roadPosByProgressVia<>(progress); }
Quat GameLayerLinks::roadRotateByProgress(float progress) { return roadRotateByProgressVia<>(progress); }

void GameLayerLinks::attachCar(GameObject* car, int carId) {
    if (car) attachCarVia<>(car, carId);
}
bool GameLayerLinks::dressCar(GameObject* car, int curShowTab, int id) {
    bool low = GameData::getSetData<int>(SetData::graphic) == 1;
    return car && dressCarVia<>(car, curShowTab, id, low);
}
void GameLayerLinks::carStartGame() { carStartGameVia<>(); }
bool GameLayerLinks::carCameraCanMove() { return carCameraCanMoveVia<>(); }
int GameLayerLinks::carPoliceSoundType() { return carPoliceSoundTypeVia<>(); }
std::optional<int> GameLayerLinks::carCurBlood() { return carCurBloodVia<>(); }
void GameLayerLinks::freezeWheels() { freezeWheelsVia<>(); }

void GameLayerLinks::stopMusic() {
    musicCall([](auto* a) {
        if constexpr (requires { a->stopMusic(); }) a->stopMusic();
    });
}
void GameLayerLinks::playMusic(const std::string& resPath, bool loop) {
    musicCall([&](auto* a) {
        if constexpr (requires { a->playMusic(resPath, loop); }) a->playMusic(resPath, loop);
    });
}
bool GameLayerLinks::playMusicByDownFile(const std::string& file, bool loop, std::function<void()> loaded) {
    return playMusicByDownFileVia<>(file, loop, std::move(loaded));
}
void GameLayerLinks::pauseMusic() {
    musicCall([](auto* a) {
        if constexpr (requires { a->pauseMusic(); }) a->pauseMusic();
    });
}
void GameLayerLinks::resumeMusic() {
    musicCall([](auto* a) {
        if constexpr (requires { a->resumeMusic(); }) a->resumeMusic();
    });
}
void GameLayerLinks::restartMusicFromZero() { restartMusicVia<>(); }
std::optional<float> GameLayerLinks::musicTime() { return musicTimeVia<>(); }
std::optional<float> GameLayerLinks::musicLength() { return musicLengthVia<>(); }
bool GameLayerLinks::isMusicPlaying() { return isMusicPlayingVia<>(); }
void GameLayerLinks::playSound(const std::string& name) {
    musicCall([&](auto* a) {
        if constexpr (requires { a->playSound(name, 1.0f); }) a->playSound(name, 1.0f);
    });
}
void GameLayerLinks::stopPoliceBegin() {
    musicCall([](auto* a) {
        if constexpr (requires { a->stopPoliceBegin(); }) a->stopPoliceBegin();
    });
}
void GameLayerLinks::stopPoliceMid() {
    musicCall([](auto* a) {
        if constexpr (requires { a->stopPoliceMid(); }) a->stopPoliceMid();
    });
}
void GameLayerLinks::playPoliceMid() {
    musicCall([](auto* a) {
        if constexpr (requires { a->playPoliceMid(std::string("police_mid"), 1.0f); })
            a->playPoliceMid(std::string("police_mid"), 1.0f);
    });
}

float GameLayerLinks::advanceClock(float passTime, float dt) { return advanceClockVia<>(passTime, dt); }

}  // namespace bw
