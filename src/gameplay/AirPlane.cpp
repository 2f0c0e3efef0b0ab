/*
 * Plays a run's laser cues. start copies them from GameLayer into list_point, update takes the
 * front one when passTime reaches it, and fire turns it into a laser on the airplane or into the
 * end animation. Cues wait in the list until addAirPlane has placed the model. threats combines
 * the fired lasers in burning_ with the waiting cues, so that dangerous lanes can be known ahead.
 */
#include "gameplay/AirPlane.h"

#include <algorithm>
#include <vector>

#include "frame/Instance.h"
#include "frame/ToastScript.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameLayerLinks.h"
#include "gameplay/ObjectPool.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "util/CommonUtil.h"

namespace bw {
namespace {

void playOn(GameObject* root, const std::string& state) {
    Animator* a = root ? root->getComponentInChildren<Animator>(true) : nullptr;
    if (a)
        a->play(state);
    else
        Log::error("AirPlane: '" + (root ? root->name() : std::string("?")) + "' has no animator for " + state);
}

}  // namespace

AirPlane* AirPlane::s_instance() { return instanceOf<AirPlane>(); }

// The component can be live without its model, so both are checked.
bool AirPlane::isPresent() {
    AirPlane* a = s_instance();
    return a && a->airPlane.get() != nullptr;
}

void AirPlane::awake() { registerInstance(this); }

void AirPlane::onDestroy() { unregisterInstance(this); }

void AirPlane::start() {
    // Clearing first keeps a repeated start from doubling the cues. They keep the order of
    // restItem, and update looks only at the front, so a late cue placed first would hold back
    // those behind it.
    list_point.clear();
    if (GameLayer* gl = GameLayer::s_instance())
        for (const GameItemData& item : gl->restItem)
            if (item.blockType == BlockType::Laser && item.has()) list_point.push_back(item);
}

void AirPlane::addAirPlane() {
    if (airPlane) {
        Log::warn("AirPlane.addAirPlane: the airplane is already here");
        return;
    }
    // Absent in the first runs and for songs whose portal the loading screen did not see.
    TemplatePtr tpl = ObjectPool::getInstance().airPlane_template;
    if (!tpl) {
        Log::info("AirPlane.addAirPlane: no airplane was preloaded for this run");
        return;
    }
    GameLayer* gl = GameLayer::s_instance();
    GameObject* parent = gl ? (gl->obj_scene ? gl->obj_scene.get() : gl->gameObject()) : gameObject();
    airPlane = instantiate(tpl, parent);
    if (!airPlane) return;
    // Reached only once the airplane exists, so a failed instantiation leaves the tunnel visible.
    if (GameObject* road = gl ? gl->obj_road.get() : nullptr)
        if (GameObject* tunnel = road->find("LowClose/BlackTunnel")) tunnel->setActive(false);
}

void AirPlane::onEndAniEnd() {
    if (GameObject* plane = airPlane.get()) GameObject::destroy(plane);
    // An empty reference stops update and threats and lets addAirPlane place a new model; cues not
    // yet fired stay in list_point.
    airPlane.reset();
    burning_.clear();
}

std::optional<float> AirPlane::laneOf(const std::string& lane) {
    if (lane == "L") return -2.5f;
    if (lane == "M") return 0.0f;
    if (lane == "R") return 2.5f;
    return std::nullopt;
}

// "1_L_2" fired at 10 s gives x = -2.5, dangerous from 10 until 10 + kLaserUnsafeSeconds. "end"
// has a single field and gives none, as does an unknown lane.
std::optional<LaserThreat> AirPlane::threatOf(const std::string& other, float firedAt) {
    std::vector<std::string> fields = CommonUtil::split(other, '_');
    if (fields.size() != 3) return std::nullopt;
    std::optional<float> x = laneOf(fields[1]);
    if (!x) return std::nullopt;
    return LaserThreat{*x, firedAt, firedAt + kLaserUnsafeSeconds};
}

std::vector<LaserThreat> AirPlane::threats(float now) const {
    std::vector<LaserThreat> out;
    if (!airPlane) return out;
    // Expired entries must be filtered here, because burning_ is pruned only when another laser
    // fires.
    for (const LaserThreat& t : burning_)
        if (t.until >= now) out.push_back(t);
    for (const GameItemData& cue : list_point) {
        if (!cue.has()) continue;
        // A cue already due fires within a frame or two.
        if (auto t = threatOf(cue.songData->Other, std::max(cue.time, now))) out.push_back(*t);
    }
    return out;
}

void AirPlane::update(float) {
    GameLayer* gl = GameLayer::s_instance();
    if (list_point.empty() || !airPlane || !gl) return;
    // At most one cue is taken per frame, so two cues with the same time fire on successive
    // frames.
    if (gl->passTime < list_point.front().time) return;
    // Copied before pop_front, which destroys the front element.
    GameItemData cue = list_point.front();
    list_point.pop_front();
    fire(cue);
}

void AirPlane::fire(const GameItemData& cue) {
    const std::string& other = cue.songData->Other;
    if (other == "end") {
        playOn(airPlane.get(), "Air_End");
        if (GameLayer* gl = GameLayer::s_instance())
            if (Animator* camera = gl->cameraSuiDaoAnimator.get()) camera->play("Airplane_end");
        return;
    }
    std::vector<std::string> fields = CommonUtil::split(other, '_');
    if (fields.size() != 3) {
        ToastScript::show(strf("other错误:", other, "  time=", cue.songData->Time));
        return;
    }
    ObjectPool& pool = ObjectPool::getInstance();
    // Any first field other than "1" selects the second laser model.
    const TemplatePtr& tpl = fields[0] == "1" ? pool.laser1_template : pool.laser2_template;
    GameObject* laser = tpl ? instantiate(tpl, airPlane.get()) : nullptr;
    if (!laser) {
        Log::error("AirPlane: laser model " + fields[0] + " was not preloaded; the cue at " +
                   std::to_string(cue.songData->Time) + " s fires nothing");
        return;
    }
    // "1_L_2" plays the state "Laster_L_2"; this spelling has to match the animator's state names.
    playOn(laser, "Laster_" + fields[1] + "_" + fields[2]);
    GameLayerLinks::playSound("laser");
    // A lane other than L, M or R has still played its animation and sound by now, but adds no
    // threat.
    if (GameLayer* gl = GameLayer::s_instance())
        if (auto t = threatOf(other, gl->passTime)) {
            std::erase_if(burning_, [&](const LaserThreat& b) { return b.until < gl->passTime; });
            burning_.push_back(*t);
        }
}

}  // namespace bw
