/*
 * Forwards the car's sound requests to the players held by AudioScript. The music and siren
 * players are fetched anew on each call and no pointer is kept, so a player may come or go between
 * calls. Without one, setters do nothing and getters return a fallback.
 */
#include "gameplay/CarScriptLinks.h"

#include "audio/AudioScript.h"
#include "profile/GameData.h"

namespace bw {
namespace {

AudioSource* music() { return AudioScript::getAudioScript()->musicPlayer(); }
AudioSource* policeMid() { return AudioScript::getAudioScript()->m_soundPlayerPoliceMid.get(); }

}  // namespace

float CarScriptLinks::musicVolume() {
    AudioSource* p = music();
    return p ? p->volume() : GameData::getSetData<float>(SetData::volume);
}

void CarScriptLinks::setMusicVolume(float volume) {
    if (AudioSource* p = music()) p->setVolume(volume);
}

void CarScriptLinks::setMusicTime(float seconds) {
    if (AudioSource* p = music()) p->setTime(seconds);
}

float CarScriptLinks::musicPitch() {
    AudioSource* p = music();
    return p ? p->pitch() : 1.0f;
}

void CarScriptLinks::playPoliceBegin() { AudioScript::getAudioScript()->playPoliceBegin("police_begin", 1.0f); }

bool CarScriptLinks::policeMidPlaying() {
    AudioSource* p = policeMid();
    return p && p->isPlaying();
}

// Without a siren player the volume reads as 0, the same as a silent one.
float CarScriptLinks::policeMidVolume() {
    AudioSource* p = policeMid();
    return p ? p->volume() : 0.0f;
}

void CarScriptLinks::setPoliceMidVolume(float volume) {
    if (AudioSource* p = policeMid()) p->setVolume(volume);
}

}  // namespace bw
