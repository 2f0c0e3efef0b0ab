// The run's calls into the music player.
#include <type_traits>

#include "gameplay/GameLayerLinkDetect.h"
#include "gameplay/GameLayerLinks.h"

namespace bw {
namespace {

using links::Complete;

// The music player's source, whether the audio player holds it by pointer, handle or value.
template <class A>
auto* musicPlayerOf(A* a) {
    // The order of the tests matters: a handle is recognised by get(), then a plain pointer, and
    // what remains is taken as a value whose address is returned. The first two can yield null, so
    // callers check the result.
    if constexpr (requires { a->m_musicPlayer.get(); }) {
        return a->m_musicPlayer.get();
    } else if constexpr (std::is_pointer_v<decltype(a->m_musicPlayer)>) {
        return a->m_musicPlayer;
    } else {
        return &a->m_musicPlayer;
    }
}

// musicPlayerOf names m_musicPlayer without a check of its own, so its callers test this first.
template <class A>
concept HasMusicPlayer = requires(A* a) { a->m_musicPlayer; };

// Runs fn with the audio player when the game has one.
template <class A = AudioScript>
void musicCall(auto&& fn) {
    // The callers pass generic lambdas, whose bodies are compiled only for a real player type.
    // That lets each one test for its own member with if constexpr; with no player, or no such
    // member, the call does nothing.
    if constexpr (Complete<A>) {
        if (A* a = links::audio<A>()) fn(a);
    }
}

// Pitch and position are set before resuming, so playback does not start from the old place. Each
// step is checked separately: a source without setPitch is still rewound and resumed.
template <class A = AudioScript>
void restartMusicVia() {
    if constexpr (Complete<A>) {
        A* a = links::audio<A>();
        if (!a) return;
        if constexpr (HasMusicPlayer<A>) {
            auto* p = musicPlayerOf(a);
            if constexpr (requires { p->setPitch(1.0f); }) {
                if (p) p->setPitch(1.0f);
            }
            if constexpr (requires { p->setTime(0.0f); }) {
                if (p) p->setTime(0.0f);
            }
        }
        if constexpr (requires { a->resumeMusic(); }) a->resumeMusic();
    }
}

// Empty when the player, its source or a usable time() is missing, so callers can tell "no music
// clock" from a song standing at 0.
template <class A = AudioScript>
std::optional<float> musicTimeVia() {
    if constexpr (Complete<A> && HasMusicPlayer<A>) {
        if (A* a = links::audio<A>()) {
            auto* p = musicPlayerOf(a);
            if constexpr (requires { { p->time() } -> std::convertible_to<float>; }) {
                if (p) return static_cast<float>(p->time());
            }
        }
    }
    return std::nullopt;
}

template <class A = AudioScript>
std::optional<float> musicLengthVia() {
    if constexpr (Complete<A> && HasMusicPlayer<A>) {
        if (A* a = links::audio<A>()) {
            auto* p = musicPlayerOf(a);
            if constexpr (requires { { p->length() } -> std::convertible_to<float>; }) {
                if (p) return static_cast<float>(p->length());
            }
        }
    }
    return std::nullopt;
}

template <class A = AudioScript>
bool isMusicPlayingVia() {
    if constexpr (Complete<A> && HasMusicPlayer<A>) {
        if (A* a = links::audio<A>()) {
            auto* p = musicPlayerOf(a);
            if constexpr (requires { { p->isPlaying() } -> std::convertible_to<bool>; }) {
                // A null source counts as not playing.
                return p && p->isPlaying();
            }
        }
    }
    return false;
}

// True means only that the request reached the player, not that the file was loaded or that loaded
// has run. On false the callback is never called, so the caller must do its work itself, as
// prepareMusic does with the star marks.
template <class A = AudioScript>
bool playMusicByDownFileVia(const std::string& file, bool loop, std::function<void()> loaded) {
    // The requires expression is not evaluated, so loaded is still intact when it is moved into
    // the real call.
    if constexpr (requires(A* a) { a->playMusicByDownFile(file, loop, loaded); }) {
        if (A* a = links::audio<A>()) {
            a->playMusicByDownFile(file, loop, std::move(loaded));
            return true;
        }
    }
    return false;
}

// The player decides the new time if it offers advanceRunClock. Otherwise the clock simply adds
// the frame: 10.0 with a dt of 0.016 becomes 10.016, whatever the music is doing.
template <class A = AudioScript>
float advanceClockVia(float passTime, float dt) {
    if constexpr (requires(A* a, float t) { { a->advanceRunClock(t, t) } -> std::convertible_to<float>; }) {
        if (A* a = links::audio<A>()) return a->advanceRunClock(passTime, dt);
    }
    return passTime + dt;
}

}  // namespace

// Like the other plain forwards below, this quietly does nothing when the player is absent or
// lacks the member, so the run's code can call it without asking first.
void GameLayerLinks::stopMusic() {
    musicCall([](auto* a) {
        if constexpr (requires { a->stopMusic(); }) a->stopMusic();
    });
}
void GameLayerLinks::playMusic(const std::string& resPath, bool loop) {
    musicCall([&](auto* a) {
        if constexpr (requires { a->playMusic(resPath, loop); }) a->playMusic(resPath, loop);
    });
}
// Unlike the plain forwards, this reports whether a player took the request, because the caller's
// callback depends on it.
bool GameLayerLinks::playMusicByDownFile(const std::string& file, bool loop, std::function<void()> loaded) {
    return playMusicByDownFileVia<>(file, loop, std::move(loaded));
}
void GameLayerLinks::pauseMusic() {
    musicCall([](auto* a) {
        if constexpr (requires { a->pauseMusic(); }) a->pauseMusic();
    });
}
void GameLayerLinks::resumeMusic() {
    musicCall([](auto* a) {
        if constexpr (requires { a->resumeMusic(); }) a->resumeMusic();
    });
}
void GameLayerLinks::restartMusicFromZero() { restartMusicVia<>(); }
std::optional<float> GameLayerLinks::musicTime() { return musicTimeVia<>(); }
std::optional<float> GameLayerLinks::musicLength() { return musicLengthVia<>(); }
bool GameLayerLinks::isMusicPlaying() { return isMusicPlayingVia<>(); }
void GameLayerLinks::playSound(const std::string& name) {
    musicCall([&](auto* a) {
        if constexpr (requires { a->playSound(name, 1.0f); }) a->playSound(name, 1.0f);
    });
}
void GameLayerLinks::stopPoliceBegin() {
    musicCall([](auto* a) {
        if constexpr (requires { a->stopPoliceBegin(); }) a->stopPoliceBegin();
    });
}
void GameLayerLinks::stopPoliceMid() {
    musicCall([](auto* a) {
        if constexpr (requires { a->stopPoliceMid(); }) a->stopPoliceMid();
    });
}
void GameLayerLinks::playPoliceMid() {
    // The check uses the same argument types as the call, so a player whose playPoliceMid takes
    // other parameters is skipped instead of breaking the build.
    musicCall([](auto* a) {
        if constexpr (requires { a->playPoliceMid(std::string("police_mid"), 1.0f); })
            a->playPoliceMid(std::string("police_mid"), 1.0f);
    });
}

float GameLayerLinks::advanceClock(float passTime, float dt) { return advanceClockVia<>(passTime, dt); }

}  // namespace bw
