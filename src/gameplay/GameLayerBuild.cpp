// GameLayer: building the level (init and its steps), rows and calibration,
// the low-graphics trim and the car.
#include <cmath>
#include <exception>

#include "config/SongEntity.h"
#include "frame/LayerManager.h"
#include "frame/ToastScript.h"
#include "gameplay/CarScript.h"
#include "gameplay/CloudTubeScript.h"
#include "gameplay/GameItemScript.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameLayerLinks.h"
#include "gameplay/GameRoadScript.h"
#include "gameplay/MusicVisualization.h"
#include "gameplay/ObjectPool.h"
#include "gameplay/RunView.h"
#include "mymusic/OwnSongRules.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/path/BezierPath.h"
#include "platform/path/RoadMesh.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlBackend.h"
#include "profile/GameData.h"
#include "profile/GameTempData.h"
#include "profile/HomeView.h"
#include "profile/LocalDataScript.h"
#include "profile/TesterSwitches.h"

namespace bw {
namespace {

// Beyond a day the beat map no longer describes a song, and a kilometre off
// the road no element can be met (such numbers would only break the contact
// tests' arithmetic): both are refused.
constexpr float kLongestTime = 86400.0f;
constexpr float kFarthestOffset = 1000.0f;

// A value of 1 is the low setting: it picks the curvedRoadLow folder and turns on the trim in
// graphicChanged. Other values get the full look.
int graphic() { return GameData::getSetData<int>(SetData::graphic); }

// Why an element cannot take part in a run at all, or "" when it can: the
// field that could not be read as written, a time or place no run can reach,
// or a parameter its kind cannot use.
std::string unusable(const GameItemData& item) {
    const SongData& d = *item.songData;
    if (d.malformed) return d.malformed;
    if (!std::isfinite(d.Time) || std::fabs(d.Time) > kLongestTime) return "Time";
    if (!std::isfinite(d.Pos_x) || std::fabs(d.Pos_x) > kFarthestOffset) return "Pos_x";
    if (!std::isfinite(d.Pos_y) || std::fabs(d.Pos_y) > kFarthestOffset) return "Pos_y";
    if (!GameItemScript::checkOther(item, nullptr)) return "Other";
    return "";
}

// A map with many broken elements would bury the screen in toasts: the first
// few are shown, every one is logged.
constexpr int kElementToasts = 3;

}  // namespace

// Shifts the items by the calibration, then gives each run of row blocks with the same time its
// size as rowCount. With 200 ms, blocks at 3.0, 3.0 and 3.5 move to 2.8, 2.8 and 3.3; the first
// two get rowCount 2 and the third gets 1. The shift is applied in place, so a second call on the
// same items would move them again.
void GameLayer::formRows(std::deque<GameItemData>& items, int calibrationMs, std::vector<float>& stars) {
    // Holds pointers into the deque, which stay valid because the loop neither adds nor removes
    // items.
    std::vector<GameItemData*> row;
    // The count is known only once the row is complete, so it is written back to the collected
    // members here. On an empty row this does nothing.
    auto closeRow = [&row] {
        for (GameItemData* m : row) m->songData->rowCount = static_cast<int>(row.size());
        row.clear();
    };
    float shift = static_cast<float>(calibrationMs) / 1000.0f;
    for (GameItemData& item : items) {
        item.time -= shift;
        if (isRowBlock(item.blockType)) {
            // Exact float comparison works here because equal times have had the same shift
            // subtracted. Only the previous row block is compared, so a star or other item in
            // between does not split a row, while blocks of one row must follow each other in the
            // list.
            if (!row.empty() && item.time != row.back()->time) closeRow();
            row.push_back(&item);
        } else if (item.blockType == BlockType::Star) {
            stars.push_back(item.songTime());
        }
    }
    // The last row has no later block to close it.
    closeRow();
}

void GameLayer::init(int _songID, int _is_replay) {
    if (std::optional<float> speed = seam<TesterSwitches>().carSpeed()) block_juli_beishu = *speed;
    // Each run records its own ghost path from an empty one.
    GameTempData::clear();
    songID = _songID;
    is_replay = _is_replay;
    const SongListData* row = SongListEntity::getInstance().getDataBySongId(songID);
    if (!row) {
        Log::error("GameLayer.init: no catalogue row for the song " + std::to_string(songID));
        return;
    }
    songData = *row;
    if (!buildCarSceneRoad()) return;

    const SongDataList& map = SongEntity::getInstance().getSongData(songData.song_note, songData.isHotFixSong);
    if (map.empty()) {
        ToastScript::show("File not exist:" + songData.song_note);
        leaveEmptyLevel();
        return;
    }
    restItem.clear();
    int toasts = 0;
    for (const auto& d : map) {
        GameItemData item{d, static_cast<BlockType>(d->Type), d->Time};
        std::string field = unusable(item);
        if (!field.empty()) {
            Log::error(strf("GameLayer.init: element Index = ", d->Index, " skipped: its ", field, " cannot be used"));
            if (toasts++ < kElementToasts) ToastScript::show(strf("当前是元素", d->Index, "  ", field, "配置出错"));
            continue;
        }
        if (item.blockType == BlockType::Curve) isHaveCurve = true;
        restItem.push_back(item);
    }
    if (restItem.empty()) {
        ToastScript::show("File not exist:" + songData.song_note);
        leaveEmptyLevel();
        return;
    }
    openHudAndSetup();
    formRows(restItem, GameData::getSetData<int>(SetData::calibration), starTimes);
    placeRoadEnds();
    prepareMusic();
    graphicChanged();
    checkDoubleClickLesson();
}

void GameLayer::leaveEmptyLevel() {
    Log::warn("GameLayer.init: the song " + std::to_string(songID) + " has nothing to play; back to the home screen");
    Ref<GameLayer> self(this);
    invoke(
        [self] {
            GameLayer* run = self.get();
            if (!run || GameLayer::s_instance() != run) return;
            run->destroy();
            seam<HomeView>().backToSongList();
        },
        kEmptyLevelLeaveSeconds);
}

// A scene carries its sky colour and fog on a switched-off camera "SkyFog";
// the run's own camera takes them, so each scene reads as its own place.
void GameLayer::applySceneSky() {
    GameObject* scene = obj_scene.get();
    GameObject* skyNode = scene ? scene->find("SkyFog") : nullptr;
    Camera* sky = skyNode ? skyNode->getComponent<Camera>() : nullptr;
    Camera* cam = mainCamera ? mainCamera->getComponentInChildren<Camera>(true) : nullptr;
    // Without both cameras nothing is copied, and the run's camera keeps its own sky and fog.
    if (!sky || !cam) return;
    cam->clearColor = sky->clearColor;
    cam->fog = sky->fog;
    cam->fogColor = sky->fogColor;
    cam->fogStart = sky->fogStart;
    cam->fogEnd = sky->fogEnd;
}

bool GameLayer::buildCarSceneRoad() {
    setCar(Consts::CurShopShowTab::Car, GameData::getUsingCar());
    sceneId = songData.scene;
    TemplatePtr sceneTpl = ObjectPool::getInstance().scene_template;
    if (!sceneTpl) sceneTpl = Resources::get().loadTemplate("Prefabs/Scenes/scene" + std::to_string(sceneId));
    if (sceneTpl) obj_scene = instantiate(sceneTpl, gameObject());
    applySceneSky();

    // A song of the player's own has no road made for it: it is laid on a straight line.
    if (OwnSongRules::isOwnSong(songID)) return true;
    std::string roadFolder = graphic() == 1 ? "curvedRoadLow" : "curvedRoad";
    GameObject* road = instantiate("Prefabs/" + roadFolder + "/" + std::to_string(songID), gameObject());
    if (!road) {
        Log::error("GameLayer.init: the song " + std::to_string(songID) + " has no road");
        return true;  // laid on a straight line once the song's length is known
    }
    obj_road = road;
    if (RoadMesh* mesh = road->getComponentInChildren<RoadMesh>(true)) mesh->rebuild();
    if (!road->getComponent<GameRoadScript>()) road->addComponent<GameRoadScript>();
    // The road lights are drawn on the road itself.
    if (!road->getComponent<CloudTubeScript>()) road->addComponent<CloudTubeScript>();
    return true;
}

// A song without a road of its own can still be played: its level lies on a
// straight line along +z at block_juli_beishu units a second.
void GameLayer::layStraightRoad() {
    GameObject* road = GameObject::create("StraightRoad", gameObject());
    BezierPath* path = road->addComponent<BezierPath>();
    path->points = {Vec3{0, 0, 0}, Vec3{0, 0, songAllTime * block_juli_beishu}};
    path->markChanged();
    obj_road = road;
    road->addComponent<GameRoadScript>();
}

void GameLayer::openHudAndSetup() {
    seam<RunView>().openHud();
    LayerManager::showLayer(LayerManager::Layer::GameSetCarLayer, false);
}

void GameLayer::placeRoadEnds() {
    lastBlockTime = restItem.back().songTime();
    songAllTime = lastBlockTime + 1.0f;
    Log::info("GameLayer.init: songAllTime = " + std::to_string(songAllTime));
    if (!obj_road) layStraightRoad();
    Vec3 endPos = GameLayerLinks::roadPosByProgress(1);
    Quat endRot = GameLayerLinks::roadRotateByProgress(1);
    if (GameObject* flag = instantiate(demo_endFlag, block_array.get())) {
        flag->transform().setPosition(endPos);
        flag->transform().setRotation(endRot);
    }
    if (GameObject* end = instantiate("Prefabs/JiGuan/Road_End", gameObject())) {
        end->transform().setPosition(endPos);
        end->transform().setRotation(endRot);
    }
}

void GameLayer::prepareMusic() {
    GameLayerLinks::stopMusic();
    if (songData.isLocal == 1) {
        GameLayerLinks::playMusic("Audios/song/" + songData.song_mp3, false);
        GameLayerLinks::pauseMusic();
        seam<RunView>().setStarProgress(starTimes);
        return;
    }
    // The name becomes part of a file path: it must not reach outside the download folder.
    if (!SongEntity::isPlainFileName(songData.song_mp3)) {
        Log::error("GameLayer.init: '" + songData.song_mp3 + "' is not a song file name");
        seam<RunView>().setStarProgress(starTimes);
        return;
    }
    std::string file = Engine::current().dataDir() + "/download/" + songData.song_mp3 + ".mp3";
    Ref<GameLayer> self(this);
    GameLayerLinks::playMusicByDownFile(file, false, [self] {
        GameLayer* me = self.get();
        if (!me) return;
        GameLayerLinks::pauseMusic();
        seam<RunView>().setStarProgress(me->starTimes);
    });
}

// Sets doubleClickTime for the second song only, and only while the stored flag is still 0.
void GameLayer::checkDoubleClickLesson() {
    if (songID != GameData::secondSongId) return;
    if (LocalDataScript::getLocalData<int32_t>("doubleClickGuideIsEnd", 0) != 0) return;
    doubleClickTime = 5.4f;
    // The flag is stored while the level is built, not when the lesson is completed, so the next
    // build of this song leaves doubleClickTime alone.
    LocalDataScript::setLocalData<int32_t>("doubleClickGuideIsEnd", 1);
}

void GameLayer::graphicChanged() {
    try {
        bool low = graphic() == 1;
        setWorldMultisampling(!low);
        if (GameObject* flare = lensFlare.get()) flare->setActive(!low);
        if (!low) return;
        if (GameObject* cam = mainCamera.get())
            if (GameObject* tunnel = cam->find("BlackTunnelEff")) tunnel->setActive(false);
        if (GameObject* scene = obj_scene.get()) {
            if (sceneId == 1) {
                if (GameObject* bg4 = scene->find("bg4")) GameObject::destroy(bg4);
            } else if (sceneId == 2) {
                if (GameObject* tube = scene->find("tube")) tube->setActive(false);
            }
        }
        if (Animator* rhythm = road_Rhythm_ani.get()) GameObject::destroy(rhythm->gameObject());
    } catch (const std::exception& e) {
        Log::error(std::string("GameLayer.graphicChanged异常:") + e.what());
    }
}

void GameLayer::setCar(Consts::CurShopShowTab curShowTab, int id) {
    using Tab = Consts::CurShopShowTab;
    if (curShowTab == Tab::Car) {
        if (GameObject* old = obj_car.get()) GameObject::destroy(old);
        obj_car.reset();
        GameObject* car = instantiate("Prefabs/Car/Car" + std::to_string(id), gameObject());
        if (!car) return;  // logged by the loader
        obj_car = car;
        CarScript* script = car->getComponent<CarScript>();
        if (!script) script = car->addComponent<CarScript>();
        script->init(id);
        if (!car->getComponent<MusicVisualization>()) car->addComponent<MusicVisualization>();
        return;
    }
    if (!obj_car) return;
    bool low = GameData::getSetData<int>(SetData::graphic) == 1;
    if (curShowTab == Tab::Paint) {
        if (!CarScript::applyPaint(obj_car.get(), id, low))
            Log::error("GameLayer.setCar: no paint " + std::to_string(id));
    } else if (curShowTab == Tab::Sticker) {
        CarScript::applySticker(obj_car.get(), id);
    } else if (curShowTab == Tab::Wheel) {
        CarScript::applyWheel(obj_car.get(), id);
    }
}

}  // namespace bw
