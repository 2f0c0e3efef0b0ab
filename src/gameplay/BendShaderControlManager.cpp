/*
 * Steps the run's bend through the map's Curve cues. Each update takes at most one due cue, turns
 * its text into a target through setData and moves the current values toward it, where
 * BendShaderControl picks them up. While isBend is false update does nothing, so cues stay queued
 * and the values hold still.
 */
#include "gameplay/BendShaderControlManager.h"

#include <charconv>
#include <cmath>

#include "frame/Instance.h"
#include "gameplay/BendShaderControl.h"
#include "gameplay/GameLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"

namespace bw {
namespace {

// `value` moved toward `target` by `step` (at least 0), landing on it rather than passing it.
float approach(float value, float target, float step) {
    float left = target - value;
    if (std::fabs(left) <= step) return target;
    return value + (left > 0 ? step : -step);
}

}  // namespace

void BendShaderControlManager::describe(Fields<BendShaderControlManager>& f) {
    f.add("speedX", &BendShaderControlManager::speedX).add("speedY", &BendShaderControlManager::speedY);
}

BendShaderControlManager* BendShaderControlManager::s_instance() { return instanceOf<BendShaderControlManager>(); }

void BendShaderControlManager::awake() { registerInstance(this); }

void BendShaderControlManager::onDestroy() { unregisterInstance(this); }

void BendShaderControlManager::start() {
    list_point.clear();
    if (GameLayer* gl = GameLayer::s_instance()) {
        for (const GameItemData& item : gl->restItem)
            if (item.blockType == BlockType::Curve && item.has()) list_point.push_back(item);
        GameObject* level = gl->gameObject();
        if (!level->getComponent<BendShaderControl>()) level->addComponent<BendShaderControl>();
    }
    // The repeating call first comes after a second; this one settles isBend before then.
    onInvokeSecond();
    invokeRepeating([this] { onInvokeSecond(); }, 1.0f, 1.0f);
}

void BendShaderControlManager::onInvokeSecond() {
    GameLayer* gl = GameLayer::s_instance();
    isBend = GameData::getSetData<int>(SetData::graphic) > 1 && gl && gl->isHaveCurve;
}

void BendShaderControlManager::setData(int _direction) {
    direction = _direction;
    static constexpr float kTargets[] = {0, -0.06f, -0.12f, 0.06f, 0.12f};
    // Must come before the table is indexed; a cue outside 0 to 4 leaves the previous target in
    // force.
    if (_direction < 0 || _direction > 4) return;
    targetValueY = 0;
    targetValueX = kTargets[_direction];
}

void BendShaderControlManager::update(float dt) {
    if (!isBend) return;
    GameLayer* gl = GameLayer::s_instance();
    if (gl && !list_point.empty() && gl->passTime >= list_point.front().time) {
        const std::string& other = list_point.front().songData->Other;
        int d = 0;
        auto [end, ec] = std::from_chars(other.data(), other.data() + other.size(), d);
        // The whole text must be a number: "3" heads for 0.06, while "3a" or an empty text is
        // logged and keeps the old target. The cue is popped either way, or it would be tried
        // again every frame.
        if (ec == std::errc() && end == other.data() + other.size())
            setData(d);
        else
            Log::error("BendShaderControlManager.update: the Curve cue '" + other + "' is not a number");
        list_point.pop_front();
    }
    float h = 0.5f * dt;
    // X slows as it nears: from 0 toward 0.12 at speedX 1 and dt 0.02 the step is 0.01 * 0.12 =
    // 0.0012. Y moves at a constant 0.5 * speedY per second.
    curValueX = approach(curValueX, targetValueX, std::fabs(h * (targetValueX - curValueX) * speedX));
    curValueY = approach(curValueY, targetValueY, std::fabs(h * speedY));
}

}  // namespace bw
