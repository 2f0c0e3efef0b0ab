/*
 * Takes one song from the menu to a running level. init() makes sure the beat map and then the
 * audio are on the device, and loadAssets() starts a chain of template loads that fills the
 * ObjectPool. Each finished load raises a target that update() follows with the bar; at 100 %
 * enterGame() builds the level and destroys this screen. start() separately picks the tip and
 * guide picture. Each download races a timer, and a flag lets only the first of the two act.
 * Failed downloads leave through leaveWith(), back to the menu.
 */
#include "hud/GameLoadLayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "audio/BgmUtil.h"
#include "config/SongEntity.h"
#include "frame/Instance.h"
#include "frame/ToastScript.h"
#include "gameplay/GameLayer.h"
#include "gameplay/ObjectPool.h"
#include "home/MainLayerScript.h"
#include "hud/GameLoadDownloads.h"
#include "hud/KeyedText.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"
#include "util/AtlasUtil.h"
#include "util/CommonUtil.h"
#include "util/LanguageManager.h"
#include "util/LoadAsyncUtil.h"
#include "util/MyFileUtil.h"
#include "util/RandomUtil.h"

namespace bw {

namespace {
// Seconds, counted separately for the beat map and the audio, so a song that needs both can wait
// up to about 60 s.
constexpr float kDownTimeOut = 30.0f;
bool fileExists(const std::string& path) {
    // With an error code the check does not throw; a path that cannot be examined, or that is a
    // folder, counts as missing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

void GameLoadLayer::describe(Fields<GameLoadLayer>& f) {
    f.ref("img_icon", &GameLoadLayer::img_icon)
        .ref("text_name", &GameLoadLayer::text_name)
        .ref("text_singer", &GameLoadLayer::text_singer)
        .ref("text_tips", &GameLoadLayer::text_tips)
        .ref("text_progress", &GameLoadLayer::text_progress)
        .ref("img_progress", &GameLoadLayer::img_progress)
        .ref("img_guide", &GameLoadLayer::img_guide);
}

GameLoadLayer* GameLoadLayer::s_instance() { return instanceOf<GameLoadLayer>(); }

void GameLoadLayer::awake() { registerInstance(this); }

void GameLoadLayer::onDestroy() { unregisterInstance(this); }

std::string GameLoadLayer::downloadFolder() const { return Engine::current().dataDir() + "/download/"; }

// Takes the result of a song download or of storeBeatMap(), and returns the finished text, not the
// key. 4 gives the "storage_full" text; 0 and unlisted numbers give "unknown_error".
std::string GameLoadLayer::downFailKey(int downResult) {
    switch (downResult) {
        case 1: return LanguageManager::getValueByKey("net_error");
        case 2: return LanguageManager::getValueByKey("song_loading");
        case 3: return LanguageManager::getValueByKey("song_error");
        case 4: return LanguageManager::getValueByKey("storage_full");
        default: return LanguageManager::getValueByKey("unknown_error");
    }
}

void GameLoadLayer::init(int _songID, int _is_replay) {
    try {
        // A menu preview answering from here on would take the music from the run.
        if (BgmUtil* bgm = BgmUtil::s_instance()) bgm->dropDownCallback();
        songID = _songID;
        is_replay = _is_replay;
        const SongListData* row = SongListEntity::getInstance().getDataBySongId(songID);
        if (!row) {
            Log::error("GameLoadLayer.init异常: no catalogue row for song " + std::to_string(songID));
            return;
        }
        // Copied, because the download callbacks read it long after this method has returned.
        songListData = *row;
        sceneId = songListData.scene;
        if (Image* icon = img_icon.get())
            if (auto atlas = AtlasUtil::getAtlas_songicon()) icon->setSprite(atlas->getSprite(songListData.song_icon));
        if (Text* t = text_name.get()) t->setText(songListData.song_name);
        if (Text* t = text_singer.get()) t->setText(songListData.song_act);

        // From here there are three routes: a local song goes straight to loading, one with
        // isHotFixSong 0 needs only its audio checked, and the rest need the beat map first and
        // then the audio.
        if (songListData.isLocal == 1) {
            loadAssets();
            return;
        }
        if (songListData.isHotFixSong == 0) {
            checkAudio();
            return;
        }
        std::string mapFile = downloadFolder() + songListData.song_note + ".json";
        if (fileExists(mapFile)) {
            if (GameLoadDownloads::isBeatMapText(MyFileUtil::ReadFileByLine(mapFile))) {
                checkAudio();
                return;
            }
            // Fetched only when missing: a broken file would keep the song unplayable.
            Log::error("GameLoadLayer.init: the stored " + songListData.song_note +
                       ".json is not a beat map; it is deleted and fetched again");
            // A failed removal is ignored, since the fetched map is written to the same path.
            std::error_code ec;
            std::filesystem::remove(mapFile, ec);
        }
        downBeatMap(mapFile);
    } catch (const std::exception& e) {
        Log::error(std::string("GameLoadLayer.init异常:") + e.what());
    }
}

void GameLoadLayer::downBeatMap(const std::string& mapFile) {
    mapAnswered_ = false;
    // Armed first: a download that cannot start answers before downBeatMap returns.
    invoke([this] { onBeatMapTimeOut(); }, kDownTimeOut);
    // The answer can come after the player has left, so the callback holds a Ref and not `this`.
    Ref<GameLoadLayer> self(this);
    // If the fetch could not start, onBeatMapAnswer() has already run and set the field to 0; the
    // 0 returned here then leaves it at "no request".
    mapRequest_ =
        GameLoadDownloads::downBeatMap(songListData.song_note + ".json",
                                       [self, mapFile](bool ok, const std::string& text) {
                                           if (GameLoadLayer* me = self.get())
                                               me->onBeatMapAnswer(mapFile, ok, text);
                                           else
                                               Log::info("GameLoadLayer: beat map answered after the screen closed");
                                       });
}

void GameLoadLayer::onBeatMapAnswer(const std::string& mapFile, bool ok, const std::string& text) {
    if (mapAnswered_) {
        Log::info("GameLoadLayer: the beat map answered after its time-out");
        return;
    }
    mapAnswered_ = true;
    mapRequest_ = 0;
    // Stops the 30 s timer. The call names no timer, so it must stay ahead of checkAudio(), which
    // arms the next one.
    cancelInvoke();
    if (!ok) {
        Log::error("GameLoadLayer.init: beat map download failed: " + text);
        leaveWith(LanguageManager::getValueByKey("unknown_error"));
        return;
    }
    // Checked before it is written: an error page answered as 200 must not become the map.
    if (!GameLoadDownloads::isBeatMapText(text)) {
        Log::error("GameLoadLayer.init: " + songListData.song_note + ".json received is not a beat map (" +
                   std::to_string(text.size()) + " bytes)");
        leaveWith(LanguageManager::getValueByKey("net_error"));
        return;
    }
    int stored = GameLoadDownloads::storeBeatMap(mapFile, text);
    // Nothing is loaded from a map that was not stored: result 3 shows the "song_error" text and 4
    // the "storage_full" text.
    if (stored != 0) {
        leaveWith(downFailKey(stored));
        return;
    }
    checkAudio();
}

void GameLoadLayer::onBeatMapTimeOut() {
    if (mapAnswered_) return;
    // Raised before the cancel, so an answer that still slips through is dropped by
    // onBeatMapAnswer().
    mapAnswered_ = true;
    // A server that trickles a byte now and then never stalls; the request goes with the screen.
    GameLoadDownloads::cancelBeatMap(mapRequest_);
    mapRequest_ = 0;
    Log::error("GameLoadLayer: the beat map did not arrive within " + std::to_string(static_cast<int>(kDownTimeOut)) +
               " s");
    leaveWith(LanguageManager::getValueByKey("net_error"));
}

// backToMain() destroys this screen, so callers return right after this call.
void GameLoadLayer::leaveWith(const std::string& toast) {
    ToastScript::show(toast);
    backToMain();
}

// Looks only at whether the audio file exists, not at its content, unlike the stored beat map,
// which init() parses.
void GameLoadLayer::checkAudio() {
    std::string audio = downloadFolder() + songListData.song_mp3 + ".mp3";
    if (fileExists(audio)) {
        loadAssets();
        return;
    }
    Log::info("GameLoadLayer: " + songListData.song_mp3 + ".mp3 is not on the device; downloading");
    if (!GameLoadDownloads::createSavePath()) {
        // Reported as if the downloader had answered, so a folder that cannot be made ends the
        // same way as a failed download.
        onAudioAnswer(3);
        return;
    }
    Ref<GameLoadLayer> self(this);
    GameLoadDownloads::downSong(
        songListData.song_mp3,
        [self](int result) {
            if (GameLoadLayer* me = self.get())
                me->onAudioAnswer(result);
            else
                Log::info("GameLoadLayer: download answered after the screen closed");
        },
        [self](float p) {
            if (GameLoadLayer* me = self.get()) me->setDownProgress(p);
        });
    // Armed after the request, so an answer given inside downSong() comes before it. The timer
    // then still fires, but finds isCallDownCallback set and does nothing. Progress does not
    // extend the 30 s.
    invoke([this] { onDownTimeOut(); }, kDownTimeOut);
}

void GameLoadLayer::onAudioAnswer(int downResult) {
    // Whichever of answer and time-out comes first raises the flag, and the other returns here. A
    // download that finishes at 31 s is therefore ignored for this run, although its file may then
    // be found at the next attempt.
    if (isCallDownCallback) return;
    isCallDownCallback = true;
    cancelInvoke();
    if (downResult == 0) {
        // Success is believed only if the file is where loading expects it.
        if (fileExists(downloadFolder() + songListData.song_mp3 + ".mp3")) {
            loadAssets();
            return;
        }
        Log::error("GameLoadLayer: the download reported success but " + songListData.song_mp3 + ".mp3 is not there");
        leaveWith(downFailKey(3));  // the finished file is not in place
        return;
    }
    leaveWith(downFailKey(downResult));
}

void GameLoadLayer::onDownTimeOut() {
    if (isCallDownCallback) return;
    isCallDownCallback = true;
    leaveWith(LanguageManager::getValueByKey("net_error"));
}

void GameLoadLayer::setDownProgress(float progress) {
    // Keeps the text within 0 to 100 and the bar within its width. At 0.5 the text says 50 and the
    // bar is 312 of 624 wide; 0.999 is cut to 99, so 100 appears only at the end.
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (Text* t = text_progress.get())
        t->setText(KeyedText::format("downloading", std::to_string(static_cast<int>(progress * 100))));
    if (Rect* r = img_progress.get()) r->size = {624.0f * progress, 6.0f};
}

// The play count decides both tip and picture: 0 gives tip_1 with guide1, and 1 gives tip_3 with
// guide2. From 2 on, a map with a portal gets the laser tip with guide3, and other maps get a
// random tip and no picture.
void GameLoadLayer::start() {
    GameLoadDownloads::hideBanner();
    int plays = GameData::getPlayCount();
    std::string tipKey;
    if (plays == 0) {
        tipKey = "tip_1";
    } else if (plays == 1) {
        tipKey = "tip_3";
    } else {
        // This cannot take back a true set by loadAssets(): a map that gave true has rows, so
        // mapHasPortal() has kept that answer. A map still being downloaded is asked about again
        // in loadAssets().
        isHavePlane = mapHasPortal();
        tipKey = isHavePlane ? "advoid_the_laser_attack" : "tip_" + std::to_string(RandomUtil::getRandom(1, 3, 0));
    }
    if (Text* t = text_tips.get()) t->setText(LanguageManager::getValueByKey(tipKey));
    GameLoadDownloads::pauseMenuMusic();
    std::string guide;
    if (plays == 0 || plays == 1) {
        // Stamped only for the first two runs; enterGame() measures from it how long the guide has
        // been shown.
        enterTime = CommonUtil::getTimeStamp_Millisecond();
        guide = plays == 0 ? "guide1" : "guide2";
    } else if (isHavePlane) {
        guide = "guide3";
    }
    if (!guide.empty())
        if (Image* img = img_guide.get())
            if (auto atlas = AtlasUtil::getAtlas_guide()) {
                img->setSprite(atlas->getSprite(guide));
                img->gameObject()->setActive(true);
                img->gameObject()->transform().setLocalScale({1, 1, 1});
            }
}

// Reading a map means parsing all of it: the tip and the loading both ask, so
// the answer is kept once there is a map to read (a downloaded one may come later).
bool GameLoadLayer::mapHasPortal() {
    // Asks whether an answer is held, not what it is, so a kept false returns here too.
    if (mapHasPortal_) return *mapHasPortal_;
    const SongDataList& map = SongEntity::getInstance().getSongData(songListData.song_note, songListData.isHotFixSong);
    bool portal = false;
    for (auto& d : map) portal = portal || d->Type == 19;
    // An empty map leaves the answer open, so a false given before the download is not repeated
    // after it.
    if (!map.empty()) mapHasPortal_ = portal;
    return portal;
}

// Call only once the song's files are in place. isHavePlane must be settled here, because it
// decides whether the chain stops after step 3 or goes on to step 6.
void GameLoadLayer::loadAssets() {
    // Loading can begin before the first frame (a song already on the device),
    // so the airplane's templates are asked for by the map itself, not by the tip.
    isHavePlane = isHavePlane || mapHasPortal();
    // The target and the flag are set before the first request, so a template that answers at once
    // cannot have its progress wiped.
    targetLoadAssetsProgress = 0;
    isLoadAssets = true;
    loadStep(1);
}

// Requests one template; onStepLoaded() asks for the next, so loads never overlap. Steps run from
// 1 to 6 and index the table directly, so a new step needs both a path here and a case there.
void GameLoadLayer::loadStep(int step) {
    static const char* const kPaths[] = {"",
                                         "Prefabs/Layers/GameLayer",
                                         "Prefabs/Layers/GameUILayer",
                                         "",
                                         "Prefabs/JiGuan/Airplane",
                                         "Prefabs/JiGuan/Laster_1",
                                         "Prefabs/JiGuan/Laster_2"};
    // Only the scene's path depends on the song: sceneId 2 gives "Prefabs/Scenes/scene2", which is
    // why entry 3 is blank.
    std::string path = step == 3 ? "Prefabs/Scenes/scene" + std::to_string(sceneId) : kPaths[step];
    Ref<GameLoadLayer> self(this);
    // If the screen has closed meanwhile, the answer is dropped and no further step is requested.
    auto cb = [self, step](TemplatePtr tpl) {
        if (GameLoadLayer* me = self.get()) me->onStepLoaded(step, std::move(tpl));
    };
    if (LoadAsyncUtil* loader = LoadAsyncUtil::s_instance())
        loader->loadAsset(path, cb);
    else
        Resources::get().loadTemplateAsync(path, cb);
}

// Puts each template in the shared pool, where enterGame() finds the level's, and raises the bar's
// target. The random ranges, about 0.3 to 0.4 and then 0.5 to 0.7, lie below the fixed values
// after them, so the target only rises.
void GameLoadLayer::onStepLoaded(int step, TemplatePtr tpl) {
    ObjectPool& pool = ObjectPool::getInstance();
    switch (step) {
        case 1:
            pool.gameLayer_template = tpl;
            setLoadProgress(static_cast<float>(RandomUtil::getRandom(30, 40, 0)) / 100.0f);
            break;
        case 2:
            pool.gameUILayer_template = tpl;
            setLoadProgress(static_cast<float>(RandomUtil::getRandom(50, 70, 0)) / 100.0f);
            break;
        case 3:
            pool.scene_template = tpl;
            setLoadProgress(isHavePlane ? 0.75f : 1.0f);
            // Returns instead of breaking, because a break leads to loadStep(step + 1). Without a
            // portal the chain ends here at 1.0; with one it goes on through 0.75, 0.8 and 0.85 to
            // 1.0.
            if (!isHavePlane) return;
            break;
        case 4:
            pool.airPlane_template = tpl;
            setLoadProgress(0.8f);
            break;
        case 5:
            pool.laser1_template = tpl;
            setLoadProgress(0.85f);
            break;
        case 6:
            pool.laser2_template = tpl;
            setLoadProgress(1.0f);
            return;
        default: return;
    }
    loadStep(step + 1);
}

void GameLoadLayer::update(float) {
    if (!isLoadAssets) return;
    // Rounded, because a float product can land just under the whole number: 34.999996 must count
    // as 35, not 34.
    int target = static_cast<int>(std::lround(targetLoadAssetsProgress * 100.0f));
    if (curSteps_ >= target) return;
    // One percent per frame at most, however fast the templates load, so a full bar takes at least
    // 100 frames, about 1.7 s at 60 frames a second.
    curSteps_ = std::min(curSteps_ + 1, 100);
    curLoadAssetsProgress = static_cast<float>(curSteps_) / 100.0f;
    if (Text* t = text_progress.get()) t->setText("Loading..." + std::to_string(curSteps_) + "%");
    if (Rect* r = img_progress.get()) r->size = {590.0f * curLoadAssetsProgress, 34.0f};
    if (curSteps_ >= 100) {
        // Stops this method from running again, so enterGame() is scheduled once. The 0.2 s lets
        // the full bar be seen.
        isLoadAssets = false;
        invoke([this] { enterGame(); }, 0.2f);
    }
}

void GameLoadLayer::enterGame() {
    if (entering_) return;
    // The guide picture of the first two runs stays at least 3 s.
    if (GameData::getPlayCount() <= 1 && enterTime > 0) {
        int64_t waited = CommonUtil::getTimeStamp_Millisecond() - enterTime;
        if (waited < 3000) {
            // Calls itself again for the time left: entered after 1800 ms, it waits another 1.2 s.
            invoke([this] { enterGame(); }, static_cast<float>(3000 - waited) / 1000.0f);
            return;
        }
    }
    // Raised only after the wait above; any earlier, the delayed call would be turned away by the
    // first test. From here a second call cannot build another level.
    entering_ = true;
    GameObject* level = instantiate(ObjectPool::getInstance().gameLayer_template, nullptr);
    GameLayer* gl = level ? level->getComponent<GameLayer>() : nullptr;
    if (!gl) {
        Log::error("GameLoadLayer: the level template Prefabs/Layers/GameLayer did not build");
        ToastScript::show(LanguageManager::getValueByKey("unknown_error"));
        // The object may have been built without a GameLayer on it, and it would otherwise stay in
        // the scene behind the menu.
        if (level) GameObject::destroy(level);
        backToMain();
        return;
    }
    // Done while this screen still exists, since both arguments are its fields. The home screen is
    // then only hidden, not destroyed, and this screen goes last, so the level is in place before
    // the cover is removed.
    gl->init(songID, is_replay);
    if (MainLayerScript* home = MainLayerScript::s_instance()) {
        home->setMainSomeShow(false);
        home->gameObject()->setActive(false);
    }
    GameObject::destroy(gameObject());
}

void GameLoadLayer::backToMain() {
    try {
        // A second call finds the object already destroyed and leaves the menu alone.
        if (gameObject()->isDestroyed()) {
            Log::info("GameLoadLayer.backToMain: the screen is already closed");
            return;
        }
        // The lines after this use only the home screen and none of this object's fields.
        GameObject::destroy(gameObject());
        if (MainLayerScript* home = MainLayerScript::s_instance()) {
            home->resumeShow(Consts::LayerChildPanel::main);
            home->showTabSongType(0);
        }
    } catch (const std::exception& e) {
        Log::error(std::string("GameLoadLayer.backToMain异常:") + e.what());
    }
}

}  // namespace bw
