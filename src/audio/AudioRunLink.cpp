/*
 * Answers the audio player from the live GameLayer if its header is found at build time; otherwise
 * the clock reads as none and the siren call does nothing.
 */
#include "audio/AudioRunLink.h"

#include "frame/Instance.h"

#if __has_include("gameplay/GameLayer.h")
#include "gameplay/GameLayer.h"
#define BW_AUDIO_HAS_RUN 1
#endif
#if __has_include("gameplay/CarScript.h")
#include "gameplay/CarScript.h"
#endif

namespace bw {

class CarScript;

namespace {

template <class T>
concept Complete = requires { sizeof(T); };

#ifdef BW_AUDIO_HAS_RUN
// The run registers itself as the single GameLayer instance when it is made.
GameLayer* liveRun() { return instanceOf<GameLayer>(); }
#endif

// A template because if constexpr drops a branch unchecked only when it depends on a template
// parameter. With CarScript merely declared, or lacking policeSoundType, the body compiles to
// nothing.
template <class C = CarScript>
void markSirenMid() {
#ifdef BW_AUDIO_HAS_RUN
    if constexpr (Complete<C>) {
        if constexpr (requires(C* c) { c->policeSoundType = C::PoliceSoundType::Mid; }) {
            GameLayer* run = liveRun();
            GameObject* car = run ? run->obj_car.get() : nullptr;
            if (C* c = car ? car->getComponent<C>() : nullptr) c->policeSoundType = C::PoliceSoundType::Mid;
        }
    }
#endif
}

}  // namespace

std::optional<float> AudioRunLink::gamingPassTime() {
#ifdef BW_AUDIO_HAS_RUN
    // Null between runs, which gives the same answer as a run that is not in play.
    GameLayer* run = liveRun();
    if (run && run->gameState == Consts::GameState::Gaming && !run->isArriveEndFlag) return run->passTime;
#endif
    return std::nullopt;
}

void AudioRunLink::markCarSirenMid() { markSirenMid<>(); }

}  // namespace bw
