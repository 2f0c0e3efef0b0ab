/*
 * Sets the node to the road pose at passTime on each update while the run is in Gaming; otherwise
 * the last pose stays, so the scenery halts with a pause.
 */
#include "gameplay/GameBgScript.h"

#include "gameplay/GameLayer.h"
#include "gameplay/GameLayerLinks.h"
#include "platform/core/GameObject.h"

namespace bw {

void GameBgScript::update(float) {
    GameLayer* gl = GameLayer::s_instance();
    if (!gl || gl->gameState != Consts::GameState::Gaming) return;
    transform().setPosition(GameLayerLinks::roadPos(gl->passTime));
    transform().setRotation(GameLayerLinks::roadRotate(gl->passTime));
}

}  // namespace bw
