/*
 * Answers the audio player from the current run and car, looked up on each call, so neither
 * pointer is kept past its run.
 */
#include "gameplay/RunAudioLink.h"

#include "gameplay/CarScript.h"
#include "gameplay/GameLayer.h"

namespace bw {

std::optional<float> RunAudioLink::gamingPassTime() {
    GameLayer* run = GameLayer::s_instance();
    // Once the end is reached the time is withheld, even while the state is still Gaming.
    if (run && run->gameState == Consts::GameState::Gaming && !run->isArriveEndFlag) return run->passTime;
    return std::nullopt;
}

void RunAudioLink::markCarSirenMid() {
    if (CarScript* car = CarScript::s_instance()) car->policeSoundType = CarScript::PoliceSoundType::Mid;
}

}  // namespace bw
