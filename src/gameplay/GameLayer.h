// The in-game scene controller, one per run: builds the level from the
// song's beat map, spawns its elements shortly before the car reaches them,
// runs the song clock and the state machine, judges block rows, keeps score,
// combo, fever, coins and stars, and ends the run into the settlement.
//
// Sources: GameLayer.cpp (life cycle, template fields, read-outs),
// GameLayerBuild.cpp (init and its steps, rows, low graphics, the car),
// GameLayerSpawn.cpp (checkAddBlock), GameLayerRun.cpp (frame loop, start,
// pause, finish), GameLayerScore.cpp (hits, judgements, fever, misses),
// GameLayerEnd.cpp (GameOver, tear-down, the result line), and
// GameLayerLinks.h (the calls into the road, car, audio and HUD).
#pragma once
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "config/SongListEntity.h"
#include "gameplay/CameraFollowScript.h"
#include "gameplay/GameItemData.h"
#include "gameplay/MissBlockData.h"
#include "platform/anim/Animator.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "profile/Consts.h"

namespace bw {

// What one row judgement (or collect) came to.
struct RowJudgement {
    int points = 0;      // fever doubling included
    int grade = -1;      // 0 miss .. 3 perfect; -1 for kinds without grades
    int comboTotal = 0;  // the running combo after this judgement
};

class GameLayer : public Component {
public:
    static void describe(Fields<GameLayer>& f);
    // The level of the run in progress, or null.
    static GameLayer* s_instance();

    // --- Wired in the template ---
    Ref<GameObject> block_array;  // holder of every spawned element
    // Element templates, as resource paths.
    std::string demo_block = "Prefabs/JiGuan/Block";
    std::string demo_move = "Prefabs/JiGuan/Move";
    std::string demo_jump_L = "Prefabs/JiGuan/Jump_L";
    std::string demo_jump_M = "Prefabs/JiGuan/Jump_M";
    std::string demo_jump_R = "Prefabs/JiGuan/Jump_R";
    std::string demo_endFlag = "Prefabs/JiGuan/EndFlag";
    std::string demo_blockArrow = "Prefabs/JiGuan/BlockArrow";
    Ref<GameObject> mainCamera;
    Ref<GameObject> mainCameraPoint;
    Ref<CameraFollowScript> cameraFollow;  // the camera's sideways follow of the car, under the rig
    Ref<GameObject> trans_null;            // spare transform for rotation conversions
    Ref<Animator> road_Rhythm_ani;
    Ref<Animator> mainCameraAnimator;
    Ref<Animator> cameraSuiDaoAnimator;
    Ref<Animator> cameraPoliceAnimator;
    Ref<GameObject> lensFlare;  // the main camera's lens-flare layer

    // --- Build state ---
    int songID = 0;
    int is_replay = 0;
    SongListData songData;
    int sceneId = 1;
    std::deque<GameItemData> restItem;  // not yet spawned, in file order
    std::vector<float> restLine;        // reserved
    std::vector<float> starTimes;       // unshifted times of the map's stars
    float lastBlockTime = 0;
    float songAllTime = 0;
    bool isHaveCurve = false;
    float tiqianAddTime = -1;  // spawn lead; -1 until the first spawn
    float block_juli_beishu = 80;
    float doubleClickTime = 0;
    std::string timerName = "GameLayer";
    Ref<GameObject> obj_car;
    Ref<GameObject> obj_scene;
    Ref<GameObject> obj_road;

    // --- Run state ---
    Consts::GameState gameState = Consts::GameState::Ready;
    float passTime = 0;
    bool isGameOver = false;
    bool isArriveEndFlag = false;
    int score = 0;
    int star = 0;
    int gold = 0;
    int comboCount = 0;  // hits counted for the row being judged
    float comboCD = 0;   // time left before that row is judged
    GameItemData before_gameItemData;
    float beforeHitBlockTime = 0;
    std::deque<MissBlockData> missBlockData;
    float feverProgress = 0;
    bool isFever = false;
    int comboTotal = 0;           // the running combo the HUD shows
    std::array<int, 4> grades{};  // judgements of grade 0 (miss) .. 3 (perfect)

    // --- Building (GameLayerBuild.cpp) ---
    // Builds the level of `_songID`; called once, right after the object is made.
    void init(int _songID, int _is_replay);
    // How long the "File not exist:" toast of an empty level stays before the way home.
    static constexpr float kEmptyLevelLeaveSeconds = 2.0f;
    // Builds or dresses the car: a new car, or its paint, sticker or wheels.
    void setCar(Consts::CurShopShowTab curShowTab, int id);
    // The scene's sky colour and fog onto the run's camera.
    void applySceneSky();
    // Trims the scene for the low graphics setting.
    void graphicChanged();
    float getBlockJuLiBeiShu() const { return block_juli_beishu; }
    // Applies the calibration (ms) to every element, sets each block's row size
    // and collects the stars' unshifted times.
    static void formRows(std::deque<GameItemData>& items, int calibrationMs, std::vector<float>& stars);

    // --- Spawning (GameLayerSpawn.cpp) ---
    // Spawns every element whose time is within the lead of the run clock.
    void checkAddBlock();

    // --- Running (GameLayerRun.cpp) ---
    // Ready -> Gaming: music from 0, wheels, miss check, pause button.
    void startGame();
    // Gaming -> Pause (paused), by the pause button or the double-tap lesson.
    void gamePause();
    // Pause (paused) -> Gaming; a dead car is brought back by its revival only.
    void gameResume();
    // The car's hit points have run out: the run waits in Pause for the revive offer.
    bool isCarDead() const;
    // Pause (paused): held by the player with a live car.
    bool isPausedAlive() const;
    // Plays a state of the main camera's animator.
    void playCameraAni(const std::string& name);
    // The finish camera animation ended: banner, then the end of the run.
    void finishAniEnd();
    // passTime / songAllTime in whole percent, at most 100.
    int getMusicPlayPercent() const;
    float getMusicProgress() const { return passTime; }
    bool isSendEvent() const;

    // --- Scoring (GameLayerScore.cpp) ---
    // A block was smashed.
    void hitBlock(const GameItemData& gameItemData);
    // The element's hit or collect sound ("hitCube" once per row).
    void playHitBlockSound(const GameItemData& gameItemData);
    // Judges block rows that went past unhit; runs every 0.05 s while Gaming.
    void checkMiss();
    // Applies the scoring rules to a judgement of n hits (0 = a miss) and
    // answers the outcome; the HUD's judgement display calls this.
    RowJudgement judgeRow(const MissBlockData& data, int n);
    // A judgement: through the HUD when there is one (it shows it and calls
    // judgeRow), else straight to judgeRow.
    void showHitPinZhi(const MissBlockData& data, int n, const std::string& from);
    // Grade of n hits in a row of rowCount blocks: 3 perfect .. 0 miss.
    static int gradeOf(int n, int rowCount);
    // Sizes the HUD's fever bar to the gauge.
    void setFeverProgress(float progress);
    // Empties the gauge unless fever is running (every damage).
    void feverProgressZero();

    // --- Ending (GameLayerEnd.cpp) ---
    // Ends the run once: settlement, result line, tear-down.
    void GameOver(bool isSuccess);
    // Destroys the run's objects and pools, then the level itself.
    void clearGame();
    void destroy();

    void awake() override;
    void onEnable() override;
    void update(float dt) override;
    void onDestroy() override;

    // Lays the level on a straight line along +z at block_juli_beishu units a
    // second, for a song without a road of its own; needs songAllTime.
    void layStraightRoad();

private:
    // Build steps.
    bool buildCarSceneRoad();
    // A level with nothing to play: after the toast has been read, back to the home screen.
    void leaveEmptyLevel();
    void openHudAndSetup();
    void placeRoadEnds();
    void prepareMusic();
    void checkDoubleClickLesson();
    // Spawning.
    GameObject* buildElement(const GameItemData& item);
    GameObject* copyUnderBlocks(const std::string& resPath);
    // Scoring.
    void startFever();
    void endFever();
    // Running.
    void placeCarOnRoad();
    void setBlackTunnelSpeed(float speed);
    // Ending.
    void writeResultLine(bool isSuccess) const;

    bool backgroundHidden_ = false;
};

}  // namespace bw
