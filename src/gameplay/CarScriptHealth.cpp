// CarScript: the spin, hits, death and revival.
#include <algorithm>

#include "frame/TimerUtil.h"
#include "gameplay/AirPlane.h"
#include "gameplay/CarScript.h"
#include "gameplay/CarScriptLinks.h"
#include "gameplay/GameItemScript.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameLayerLinks.h"
#include "gameplay/RunView.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"
#include "profile/TesterSwitches.h"

namespace bw {
namespace {

// Health moves through three steps that share curBlood. damage() lowers it and either plays the
// hit or calls die(), which pauses the run and schedules the revive offer; relive() then sets one
// point of health, winds the clock back and resumes. The item that struck last is remembered in
// hitSelfItem, so that relive() can set a hammer swinging in time again.
constexpr float kSparkSeconds = 0.5f;
constexpr float kDuckedVolume = 0.2f;
constexpr float kReliveOfferDelay = 1.0f;
constexpr float kReliveRewind = 2.0f;

// The run's timer group, so what is pending is dropped when the run ends.
std::string timerGroup(const GameLayer* g) { return g ? g->timerName : std::string("GameLayer"); }

void playBody(const Ref<Animator>& animator, const char* state) {
    if (Animator* a = animator.get()) a->play(state);
}

void setTunnelCameraSpeed(GameLayer* g, float speed) {
    if (!g || !AirPlane::isPresent()) return;
    if (Animator* a = g->cameraSuiDaoAnimator.get()) a->setSpeed(speed);
}

}  // namespace

// Taps are turned off for the length of the spin. The spark is made only above the low graphics
// setting, and its timer holds a Ref, so a spark already gone when the half second is up is not
// destroyed twice.
void CarScript::rotateCar() {
    if (isRecordPath) recordGhost("rotate");
    GameLayerLinks::playSound("drift");
    isCanDoubleClick = false;
    playBody(animator, "yuandixuanzhuan");
    GameLayer* g = run();
    if (GameData::getSetData<int>(SetData::graphic) > 1 && carParent.get()) {
        if (GameObject* spark = instantiate("Prefabs/Effects/EF_huohua", carParent.get())) {
            Ref<GameObject> ref(spark);
            TimerUtil::getInstance().delayTime(timerGroup(g), kSparkSeconds, [ref] {
                if (GameObject* o = ref.get()) GameObject::destroy(o);
            });
        }
    }
    if (g) g->playCameraAni("jingtou_yuandixuanzhuan");
}

void CarScript::damage(int damage, GameItemScript* gameItemScript) {
    // A hit counts only outside the invulnerable time and while there is health left, so
    // overlapping blocks cannot take health twice or call die() again.
    if (seam<TesterSwitches>().isWuDi() || restWuDiTime > 0 || curBlood <= 0) return;
    GameLayer* g = run();
    if (g) g->feverProgressZero();
    hitSelfItem = gameItemScript;
    restWuDiTime = wudiTime;
    curBlood -= damage;
    isCanDoubleClick = true;  // a hit cuts a spin short, and with it the landing that gives taps back
    if (curBlood <= 0) {
        // Health is clamped for the bar: with 1 left, a hit of 2 gives -1, which is shown as 0.
        curBlood = 0;
        die();
    } else {
        playBody(animator, "Car_hit");
        // Ducking never raises the volume: a setting of 0.8 drops to 0.2, while a setting of 0.1
        // stays at 0.1.
        CarScriptLinks::setMusicVolume(std::min(kDuckedVolume, GameData::getSetData<float>(SetData::volume)));
        isResumeVolume = true;
    }
    seam<RunView>().setBloodProgress(fullBlood, curBlood);
}

void CarScript::die() {
    GameLayer* g = run();
    // Pause, not Die: the revive offer brings the run back from here.
    if (g) g->gameState = Consts::GameState::Pause;
    GameLayerLinks::pauseMusic();
    if (policeSoundType == PoliceSoundType::Mid) GameLayerLinks::stopPoliceMid();
    if (policeSoundType == PoliceSoundType::Begin) GameLayerLinks::stopPoliceBegin();
    if (policeSoundType != PoliceSoundType::Null) GameLayerLinks::playSound("police_fail");
    playBody(animator, "Car_die");
    // The offer waits a second after the death animation starts; being in the run's timer group,
    // it is dropped if the run ends first.
    TimerUtil::getInstance().delayTime(timerGroup(g), kReliveOfferDelay, [] { seam<RunView>().showRelive(); });
    setTunnelCameraSpeed(g, 0);
}

void CarScript::relive() {
    curBlood = 1;
    seam<RunView>().setBloodProgress(fullBlood, curBlood);
    GameLayerLinks::resumeMusic();
    if (policeSoundType != PoliceSoundType::Null) GameLayerLinks::playPoliceMid();
    GameLayer* g = run();
    if (g) {
        g->gameState = Consts::GameState::Gaming;
        // The clock goes back two seconds but not below the start: 30 becomes 28, and 1.5 becomes
        // 0. Music and car are then set from this same value, which keeps them in step.
        g->passTime = std::max(0.0f, g->passTime - kReliveRewind);
        CarScriptLinks::setMusicTime(g->passTime);
        // Put back at once, so nothing this frame sweeps the car across the rewound road.
        placeOnRoad(g->passTime);
    }
    playBody(animator, "Car_rebirth");
    // This has to follow the rewind, since dabaichuiRotate() works out the swing from the current
    // music time.
    if (GameItemScript* hammer = hitSelfItem.get())
        if (hammer->gameItemData.blockType == BlockType::DaBaiChui) hammer->dabaichuiRotate();
    setTunnelCameraSpeed(g, 1);
}

}  // namespace bw
