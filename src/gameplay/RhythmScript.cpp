/*
 * Plays back a queue of on/off cues against the run's clock. start() copies the matching items out
 * of the level's restItem, so that list must be filled by then. update() takes cues from the front
 * as they fall due and showLines() carries isOpen over to the scene node.
 */
#include "gameplay/RhythmScript.h"

#include "frame/Instance.h"
#include "frame/ToastScript.h"
#include "gameplay/GameLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bw {

void RhythmScript::describe(Fields<RhythmScript>& f) {
    f.add("isOpen", &RhythmScript::isOpen).ref("obj_lines", &RhythmScript::obj_lines);
}

RhythmScript* RhythmScript::s_instance() { return instanceOf<RhythmScript>(); }

void RhythmScript::awake() { registerInstance(this); }

void RhythmScript::onDestroy() { unregisterInstance(this); }

void RhythmScript::start() {
    list.clear();
    if (GameLayer* gl = GameLayer::s_instance())
        for (const GameItemData& item : gl->restItem)
            if (item.blockType == BlockType::RoadLine && item.has()) list.push_back(item);
    // Brings the node in line with the initial isOpen before the first cue is due.
    showLines();
}

void RhythmScript::update(float) {
    GameLayer* gl = GameLayer::s_instance();
    if (list.empty() || !gl) return;
    const GameItemData& cue = list.front();
    if (gl->passTime < cue.time) return;
    const std::string& other = cue.songData->Other;
    if (other == "0") {
        isOpen = false;
    } else if (other == "1") {
        isOpen = true;
    } else {
        ToastScript::show(strf("类型16 Other配置错误:", cue.songData->Time));
    }
    // The cue is a reference into the queue, so it must not be used after this pop. A cue with an
    // unknown value is dropped too, leaving isOpen as it was.
    list.pop_front();
    showLines();
}

void RhythmScript::showLines() {
    if (GameObject* lines = obj_lines.get())
        if (lines->activeSelf() != isOpen) lines->setActive(isOpen);
}

}  // namespace bw
