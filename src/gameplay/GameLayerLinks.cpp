/*
 * Forwards the run's requests to the live road, car and audio player, so the level code need not
 * look them up itself. Road and car are looked up afresh on each call and never kept, and a
 * missing one yields a neutral answer or no action. Audio calls go through the shared AudioScript,
 * and those that read playback also allow for its music player being absent.
 */
#include "gameplay/GameLayerLinks.h"

#include "audio/AudioScript.h"
#include "gameplay/CarScript.h"
#include "gameplay/GameRoadScript.h"

namespace bw {

// With no road the answer is the origin, which a caller cannot tell from a real position there;
// the level therefore makes sure a road exists before placing its end pieces.
Vec3 GameLayerLinks::roadPos(float time) {
    GameRoadScript* r = GameRoadScript::s_instance();
    return r ? r->getRoadPos(time) : Vec3{};
}
Quat GameLayerLinks::roadRotate(float time) {
    GameRoadScript* r = GameRoadScript::s_instance();
    return r ? r->getRoadRotate(time) : Quat{};
}
// Takes a share of the road instead of a time: the level passes 1 to put the finish flag at the
// far end.
Vec3 GameLayerLinks::roadPosByProgress(float progress) {
    GameRoadScript* r = GameRoadScript::s_instance();
    return r ? r->getRoadPosByProgress(progress) : Vec3{};
}
Quat GameLayerLinks::roadRotateByProgress(float progress) {
    GameRoadScript* r = GameRoadScript::s_instance();
    return r ? r->getRoadRotateByProgress(progress) : Quat{};
}

void GameLayerLinks::carStartGame() {
    if (CarScript* c = CarScript::s_instance()) c->startGame();
}
bool GameLayerLinks::carCameraCanMove() {
    CarScript* c = CarScript::s_instance();
    // Without a car nothing holds the camera back, so the answer is true.
    return !c || c->cameraCanMove;
}
int GameLayerLinks::carPoliceSoundType() {
    CarScript* c = CarScript::s_instance();
    return c ? static_cast<int>(c->policeSoundType) : 0;
}
// Empty means no car, while 0 is a real reading, so callers must test for a value before using the
// number.
std::optional<int> GameLayerLinks::carCurBlood() {
    if (CarScript* c = CarScript::s_instance()) return c->curBlood;
    return std::nullopt;
}
void GameLayerLinks::freezeWheels() {
    if (CarScript* c = CarScript::s_instance())
        for (Tween& t : c->list_wheel_tween) t.pause();
}

void GameLayerLinks::stopMusic() { AudioScript::getAudioScript()->stopMusic(); }
void GameLayerLinks::playMusic(const std::string& resPath, bool loop) {
    AudioScript::getAudioScript()->playMusic(resPath, loop);
}
// The callback is handed over by move and may run after the level is gone, so it should hold a
// weak way back to its owner and check it, as prepareMusic does.
void GameLayerLinks::playMusicByDownFile(const std::string& file, bool loop, std::function<void()> loaded) {
    AudioScript::getAudioScript()->playMusicByDownFile(file, loop, std::move(loaded));
}
void GameLayerLinks::pauseMusic() { AudioScript::getAudioScript()->pauseMusic(); }
void GameLayerLinks::resumeMusic() { AudioScript::getAudioScript()->resumeMusic(); }
void GameLayerLinks::restartMusicFromZero() {
    AudioScript* a = AudioScript::getAudioScript();
    // Pitch and position are reset before resuming, so that playback starts from 0 at normal
    // speed. Without a player the reset is skipped but the resume is still requested.
    if (AudioSource* p = a->musicPlayer()) {
        p->setPitch(1.0f);
        p->setTime(0.0f);
    }
    a->resumeMusic();
}
std::optional<float> GameLayerLinks::musicTime() {
    if (AudioSource* p = AudioScript::getAudioScript()->musicPlayer()) return p->time();
    return std::nullopt;
}
std::optional<float> GameLayerLinks::musicLength() {
    if (AudioSource* p = AudioScript::getAudioScript()->musicPlayer()) return p->length();
    return std::nullopt;
}
bool GameLayerLinks::isMusicPlaying() {
    AudioSource* p = AudioScript::getAudioScript()->musicPlayer();
    // False covers both a missing player and one that is not playing.
    return p && p->isPlaying();
}
void GameLayerLinks::playSound(const std::string& name) { AudioScript::getAudioScript()->playSound(name, 1.0f); }
void GameLayerLinks::stopPoliceBegin() { AudioScript::getAudioScript()->stopPoliceBegin(); }
void GameLayerLinks::stopPoliceMid() { AudioScript::getAudioScript()->stopPoliceMid(); }
void GameLayerLinks::playPoliceMid() { AudioScript::getAudioScript()->playPoliceMid("police_mid", 1.0f); }

// The audio side decides the new run time from the old one and the frame's dt; the caller should
// store the returned value instead of adding dt itself.
float GameLayerLinks::advanceClock(float passTime, float dt) {
    return AudioScript::getAudioScript()->advanceRunClock(passTime, dt);
}

}  // namespace bw
