// GameLayer: the frame loop, the start, pause and resume, and the finish.
#include <optional>

#include "gameplay/AirPlane.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameLayerLinks.h"
#include "gameplay/RunView.h"
#include "mymusic/OwnSongRules.h"
#include "platform/anim/AnimatorFloats.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"

namespace bw {
namespace {

constexpr float kMissCheckEvery = 0.05f;
constexpr float kFeverDrainPerSecond = 0.2f;
constexpr float kOverAfterFinish = 3.5f;

}  // namespace

// Advances the clock first, so car placement, progress and spawning below all read this frame's
// passTime. Outside Gaming nothing here runs, which is what freezes the clock, the fever drain and
// the combo window during a pause.
void GameLayer::update(float dt) {
    if (gameState != Consts::GameState::Gaming) return;
    passTime = GameLayerLinks::advanceClock(passTime, dt);
    placeCarOnRoad();

    // At 0.2 a second a full bar lasts 5 s, longer if hitBlock keeps adding to it. endFever runs
    // before the bar is redrawn, and the clamp keeps the drawn value from going below 0.
    if (isFever) {
        feverProgress -= kFeverDrainPerSecond * dt;
        if (feverProgress <= 0) {
            feverProgress = 0;
            endFever();
        }
        setFeverProgress(feverProgress);
    }

    // hitBlock opens this window and renews it with each hit. When it runs out, the row is judged
    // once with the hits counted so far; the zero then keeps later frames from judging it again.
    if (comboCD > 0) {
        comboCD -= dt;
        if (comboCD <= 0) {
            comboCD = 0;
            showHitPinZhi(MissBlockData::of(before_gameItemData), comboCount, "GameLayer.update");
        }
    }

    // The songAllTime test keeps the division from running before the song length is known.
    if (GameLayerLinks::isMusicPlaying() && seam<RunView>().hudExists() && songAllTime > 0)
        seam<RunView>().setProgress(passTime / songAllTime);

    checkAddBlock();

    // One-shot: 0 means no guide is pending, so the time is cleared before the guide is called.
    if (doubleClickTime > 0 && passTime >= doubleClickTime) {
        doubleClickTime = 0;
        seam<RunView>().guideDoubleClick();
    }
}

// Placed here as well as by the car itself, so the car stands at the clock of
// this frame whatever order the frame's updates run in.
void GameLayer::placeCarOnRoad() {
    GameObject* car = obj_car.get();
    if (!car) return;
    Vec3 pos = GameLayerLinks::roadPos(passTime);
    Quat rot = GameLayerLinks::roadRotate(passTime);
    car->transform().setPosition(pos);
    car->transform().setRotation(rot);
    // The rig takes the same pose as the car, so both move in one step; once the car's camera may
    // not follow, the rig stays where it was last put.
    if (GameObject* rig = mainCameraPoint.get(); rig && GameLayerLinks::carCameraCanMove()) {
        rig->transform().setPosition(pos);
        rig->transform().setRotation(rot);
    }
}

void GameLayer::setBlackTunnelSpeed(float speed) {
    if (GameObject* road = obj_road.get())
        if (GameObject* tunnel = road->find("LowClose/BlackTunnel")) AnimatorFloats::on(*tunnel).set("_Speed", speed);
}

// Only Ready gets through, so a second call can neither rewind the music nor schedule a second
// repeating checkMiss.
void GameLayer::startGame() {
    if (isGameOver) return;
    if (gameState != Consts::GameState::Ready) {
        Log::warn("GameLayer.startGame: the run has already started");
        return;
    }
    GameLayerLinks::restartMusicFromZero();
    gameState = Consts::GameState::Gaming;
    GameLayerLinks::carStartGame();
    auto length = GameLayerLinks::musicLength();
    Log::info("GameLayer.startGame: the run starts; music length " +
              (length ? std::to_string(*length) + " s" : std::string("unknown")));
    setBlackTunnelSpeed(3);
    // The first check comes 0.05 s after the start. The repeat needs no handling on pause, since
    // checkMiss returns by itself outside Gaming.
    invokeRepeating([this] { checkMiss(); }, kMissCheckEvery, kMissCheckEvery);
    seam<RunView>().showPauseButton();
}

// The state change alone stops update; music, tunnel, siren and camera animation run on their own
// and are halted one by one. gameResume has to undo each of these.
void GameLayer::gamePause() {
    if (gameState != Consts::GameState::Gaming) {
        Log::warn("GameLayer.gamePause: the run is not going");
        return;
    }
    gameState = Consts::GameState::Pause;
    GameLayerLinks::pauseMusic();
    setBlackTunnelSpeed(0);
    int siren = GameLayerLinks::carPoliceSoundType();
    if (siren == 1) GameLayerLinks::stopPoliceBegin();
    if (siren == 2) GameLayerLinks::stopPoliceMid();
    if (AirPlane::isPresent())
        if (Animator* a = cameraSuiDaoAnimator.get()) a->setSpeed(0);
}

// Without a car there is no blood value, and that counts as not dead.
bool GameLayer::isCarDead() const {
    std::optional<int> blood = GameLayerLinks::carCurBlood();
    return blood && *blood <= 0;
}

bool GameLayer::isPausedAlive() const { return gameState == Consts::GameState::Pause && !isGameOver && !isCarDead(); }

void GameLayer::gameResume() {
    // A dead car waits in Pause too, but only a revival brings it back.
    if (!isPausedAlive()) {
        Log::warn(std::string("GameLayer.gameResume: ") + (isCarDead() ? "the car is dead" : "the run is not paused"));
        return;
    }
    gameState = Consts::GameState::Gaming;
    GameLayerLinks::resumeMusic();
    setBlackTunnelSpeed(3);
    // Any non-zero siren state comes back with the mid sound, so a siren paused in its beginning
    // (1) does not play that beginning again.
    if (GameLayerLinks::carPoliceSoundType() != 0) GameLayerLinks::playPoliceMid();
    if (AirPlane::isPresent())
        if (Animator* a = cameraSuiDaoAnimator.get()) a->setSpeed(1);
}

void GameLayer::playCameraAni(const std::string& name) {
    if (Animator* a = mainCameraAnimator.get()) a->play(name);
}

// Shows the finish and settles how the run ends. With gold 0, GameOver(true) is timed for 3.5 s
// later; with gold above 0 the wheel panel is tried, and the same timer is set only if it returns
// false. The two conditions on gold exclude each other, so at most one timer is started here.
void GameLayer::finishAniEnd() {
    if (GameData::getSetData<int>(SetData::graphic) > 1)
        if (GameObject* car = obj_car.get())
            if (GameObject* brake = car->find("carParent/BC_Car/EF_shache")) brake->setActive(false);
    GameLayerLinks::freezeWheels();
    // The callback fires seconds later, so it holds a Ref and looks the layer up again instead of
    // using a raw this.
    Ref<GameLayer> self(this);
    auto over = [self] {
        if (GameLayer* me = self.get()) me->GameOver(true);
    };
    if (gold == 0) invoke(over, kOverAfterFinish);
    seam<RunView>().showFinish();
    GameLayerLinks::playSound("finish");
    // The pass's car gauge is battle-pass progress: the player's own music does not fill it.
    if (OwnSongRules::paysPassExperience(songID) && seam<RunView>().nextRewardCar() != 0)
        seam<RunView>().openPassGiveCar();
    // The wheel's buttons end the run; without a wheel to show, the run ends as it does without coins.
    if (gold > 0 && !seam<RunView>().showWheelPanel()) invoke(over, kOverAfterFinish);
}

}  // namespace bw
