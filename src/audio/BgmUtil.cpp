/*
 * Plays one song's preview on the menus by steering the shared AudioScript music player. play
 * takes the shortest way to the sound: resume the loaded song, start a shipped one, load a
 * downloaded file, or download it and come back through onPreviewDownloaded. Once the clip plays,
 * startFadeIn puts it in its window, and update then loops that window and moves the volume frame
 * by frame. Two flags track the single download and whether its answer is still wanted, while
 * previewLoading_ covers the later step of loading the file.
 */
#include "audio/BgmUtil.h"

#include <cstdlib>
#include <exception>
#include <filesystem>

#include "audio/AudioScript.h"
#include "config/SongListEntity.h"
#include "frame/Instance.h"
#include "frame/ToastScript.h"
#include "gameplay/GameLayer.h"
#include "net/NetNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"
#include "util/LanguageManager.h"

namespace bw {
namespace {

// Keeps the first position off the window's edge, since update moves any time below song_start
// back to it. A window from 30 to 45 starts at 30.1.
constexpr float kStartInset = 0.1f;  // a preview starts just inside its window

// The whole text must be a number: strtof stops at the first character it cannot use, so "12.5s"
// leaves end at the "s" and fails.
bool parseSeconds(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end && *end == '\0';
}

bool fileExists(const std::string& path) {
    // The error_code overload reports a failed lookup as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

BgmUtil* BgmUtil::s_instance() { return instanceOf<BgmUtil>(); }

void BgmUtil::awake() { registerInstance(this); }

void BgmUtil::onDestroy() { unregisterInstance(this); }

AudioSource* BgmUtil::music() {
    // Looking does not make the player: before anything played there is nothing to fade.
    AudioScript* audio = AudioScript::s_audioScript();
    return audio ? audio->musicPlayer() : nullptr;
}

// "30.5_45" gives 30.5 and 45; "30", "45_30" and "1_2_3" are refused. The comparison is written as
// a negated condition so that NaN, which strtof accepts, is refused too. start and end are written
// only on success.
bool BgmUtil::parseAudition(const std::string& audition, float& start, float& end) {
    size_t sep = audition.find('_');
    if (sep == std::string::npos) return false;
    float a = 0, b = 0;
    if (!parseSeconds(audition.substr(0, sep), a) || !parseSeconds(audition.substr(sep + 1), b) || !(a >= 0 && a < b))
        return false;
    start = a;
    end = b;
    return true;
}

void BgmUtil::readWindow(const SongListData& row) {
    if (!parseAudition(row.audition, song_start, song_end)) {
        Log::error("BgmUtil: song " + std::to_string(row.song_id) + " has no preview window: '" + row.audition + "'");
        // Equal bounds fail update's test song_end > song_start, which switches the looping off.
        song_start = song_end = 0;  // no window: the song plays on without a loop
    }
}

// Must follow the start of the clip, because startMusic sets the time to 0 and the volume to full.
// It also needs song_start, so readWindow comes first.
void BgmUtil::startFadeIn() {
    if (AudioSource* m = music()) {
        m->setVolume(0.0f);
        m->setTime(song_start + kStartInset);
    }
    volumeState = VolumeState::Bigger;
}

// An empty result means there is no usable path, and callers treat it like a song that is not
// downloaded.
std::string BgmUtil::downloadedPath(const SongListData& row) const {
    DownScript* down = DownScript::s_instance();
    if (!down || down->getDownloadSongPath().empty() || !NetNames::isPlainFileName(row.song_mp3)) return "";
    return down->getDownloadSongPath() + row.song_mp3 + ".mp3";
}

bool BgmUtil::play(int songId) {
    try {
        Log::info("BgmUtil.play:" + std::to_string(songId));
        AudioScript* audio = AudioScript::getAudioScript();
        // 0 is curPlaySongId's value before any preview, so it must not count as a match. The same
        // song is resumed where it was and faded in again, without a new load.
        if (songId != 0 && songId == curPlaySongId) {
            AudioSource* m = music();
            if (m && m->isPlaying()) return true;
            audio->resumeMusic();
            if (m) m->setVolume(0.0f);
            volumeState = VolumeState::Bigger;
            return true;
        }
        const SongListData* row = SongListEntity::getInstance().getDataBySongId(songId);
        if (!row) return false;
        if (row->isLocal == 1) {
            // A download still running for another song would take over this preview when it
            // answers; the flag makes onPreviewDownloaded drop it.
            if (!isDownloadSongEnd) isDropDownCallback = true;
            curPlaySongId = songId;
            readWindow(*row);
            audio->playMusic("Audios/song/" + row->song_mp3, true);
            startFadeIn();
            return true;
        }
        std::string path = downloadedPath(*row);
        if (!path.empty() && fileExists(path)) {
            if (!isDownloadSongEnd) isDropDownCallback = true;
            curPlaySongId = songId;
            playDownLoadSong(path);
            return true;
        }
        if (!isDownloadSongEnd) {
            Log::info("BgmUtil.play: another preview is downloading, " + row->song_mp3 + " is skipped");
            return false;
        }
        // Both flags are set before downSong because it can answer within the call, as it does
        // when the folder is unusable. Set afterwards, isDownloadSongEnd would stay false and
        // block every later preview download.
        isDownloadSongEnd = false;
        isDropDownCallback = false;
        Ref<BgmUtil> self(this);
        std::string mp3 = row->song_mp3;
        downSong(mp3, [self, songId, mp3](DownResult result) {
            BgmUtil* me = self.get();
            if (!me) return;
            // The row is looked up again by id when the answer comes, so no pointer to it is held
            // through the download. A row that is gone gives an empty path, and nothing is played.
            const SongListData* r = SongListEntity::getInstance().getDataBySongId(songId);
            me->onPreviewDownloaded(songId, r ? me->downloadedPath(*r) : std::string(), result);
        });
        return true;
    } catch (const std::exception& e) {
        Log::error(std::string("BgmUtil.play: ") + e.what());
        return false;
    }
}

void BgmUtil::onPreviewDownloaded(int songId, const std::string& path, DownResult result) {
    // Cleared before any return, so the next download is allowed whatever became of this one.
    isDownloadSongEnd = true;
    // Playing it now would take the music player from the run, whose clock follows the music.
    if (isDropDownCallback || GameLayer::s_instance()) {
        Log::info("BgmUtil: the preview download of song " + std::to_string(songId) +
                  " answered after another preview or a run began; dropped");
        return;
    }
    switch (result) {
        case DownResult::Success:
            if (!path.empty() && fileExists(path)) {
                curPlaySongId = songId;
                playDownLoadSong(path);
            }
            return;
        case DownResult::Fail: ToastScript::show(LanguageManager::getValueByKey("net_error")); return;
        case DownResult::loading: ToastScript::show(LanguageManager::getValueByKey("song_loading")); return;
        case DownResult::Error: ToastScript::show(LanguageManager::getValueByKey("song_error")); return;
        case DownResult::NoSpace: ToastScript::show(LanguageManager::getValueByKey("storage_full")); return;
    }
    // Each case above returns, so only a result none of them names gets here.
    ToastScript::show("Error");
}

void BgmUtil::downSong(const std::string& fileName, std::function<void(DownResult)> action) {
    DownScript* down = DownScript::s_instance();
    if (!down || !down->checkCanDown()) {
        Log::error("BgmUtil.downSong: the download folder cannot be used for " + fileName);
        if (action) action(DownResult::Error);
        return;
    }
    down->down(fileName, std::move(action));
}

// curPlaySongId must be set before the call, since the callback uses it to find the window. The
// callback runs after startMusic, which is why the window and the fade are applied there and not
// here.
void BgmUtil::playDownLoadSong(const std::string& path) {
    AudioScript* audio = AudioScript::getAudioScript();
    if (!audio) return;
    Ref<BgmUtil> self(this);
    previewLoading_ = true;
    audio->playMusicByDownFile(path, true, [self] {
        BgmUtil* me = self.get();
        if (!me) return;
        me->previewLoading_ = false;
        if (const SongListData* row = SongListEntity::getInstance().getDataBySongId(me->curPlaySongId))
            me->readWindow(*row);
        me->startFadeIn();
    });
}

// Covers both stages at which a preview can be pending: the flag discards a download's answer, and
// dropMusicLoad outdates a file already being loaded.
void BgmUtil::dropDownCallback() {
    isDropDownCallback = true;
    // A preview file still loading would start playing once loaded, over what comes next.
    if (!previewLoading_) return;
    previewLoading_ = false;
    if (AudioScript* audio = AudioScript::s_audioScript()) audio->dropMusicLoad();
    Log::info("BgmUtil.dropDownCallback: the preview still loading is dropped");
}

void BgmUtil::pause() {
    AudioSource* m = music();
    // Only begins the fade; update lowers the volume and pauses the player when it reaches 0.
    if (m && m->isPlaying()) volumeState = VolumeState::Smaller;
}

void BgmUtil::update(float dt) {
    try {
        AudioSource* m = music();
        if (!m) return;
        // The window applies only without a run, because a run plays its song beyond the preview.
        // With a window from 30 to 45, a time of 45.02 goes back to 30.
        if (!GameLayer::s_instance() && m->isPlaying() && song_end > song_start) {
            float t = m->time();
            if (t < song_start || t >= song_end) m->setTime(song_start);
        }
        if (volumeState == VolumeState::Smaller) {
            // The volume changes by one unit per second, so a fade from 0.5 takes half a second at
            // any frame rate.
            float v = m->volume() - dt;
            if (v < 0) {
                v = 0;
                volumeState = VolumeState::Balance;
            }
            m->setVolume(v);
            // The music player was found through s_audioScript above, so it is not null here. The
            // pause waits for silence so that the sound does not break off.
            if (v == 0) AudioScript::s_audioScript()->pauseMusic();
        } else if (volumeState == VolumeState::Bigger) {
            float target = GameData::getSetData<float>(SetData::volume);
            float v = m->volume() + dt;
            // The target is read every frame, so a change of the volume setting during the fade is
            // followed, and the last step is cut to land exactly on it.
            if (v >= target) {
                v = target;
                volumeState = VolumeState::Balance;
            }
            m->setVolume(v);
        }
    } catch (const std::exception& e) {
        Log::error(std::string("BgmUtil.update: ") + e.what());
    }
}

}  // namespace bw
