/*
 * Queues the run's Tube cues in start() and plays them from update() as the run's passTime reaches
 * them. The cues are copied once, so GameLayer's restItem must be filled before start() runs.
 */
#include "gameplay/TubeScript.h"

#include "frame/Instance.h"
#include "gameplay/GameLayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bw {

TubeScript* TubeScript::s_instance() { return instanceOf<TubeScript>(); }

void TubeScript::awake() { registerInstance(this); }

void TubeScript::onDestroy() { unregisterInstance(this); }

void TubeScript::start() {
    list.clear();
    // The has() test here is what lets update() read songData unchecked.
    if (GameLayer* gl = GameLayer::s_instance())
        for (const GameItemData& item : gl->restItem)
            if (item.blockType == BlockType::Tube && item.has()) list.push_back(item);
}

void TubeScript::update(float) {
    GameLayer* gl = GameLayer::s_instance();
    // Only the front cue is compared, so a late one at the front holds back those behind it.
    if (list.empty() || !gl || gl->passTime < list.front().time) return;
    std::string state = "tube_" + list.front().songData->Other;
    list.pop_front();
    play(state);
}

void TubeScript::play(const std::string& aniName) {
    if (Animator* a = gameObject()->getComponent<Animator>())
        a->play(aniName);
    else
        Log::error("TubeScript.play: '" + gameObject()->name() + "' has no animator for " + aniName);
}

}  // namespace bw
