// The battle-pass panel of the home screen. Experience from runs makes
// levels; each of the 30 levels pays a free and a premium reward, every
// further 35000 experience a chest. Two daily pass songs (drawn from the
// unlocked songs) earn double experience, and a rewarded video skips a level.
//
// getCurLevel() is the one rule for the current level: the settlement, the
// level pop-up and the home screen's red dot all ask it.
//
// Sources, by concern: PassTicketLayer.cpp (life, level panel, countdown,
// buttons), PassTicketLevel.cpp (the ladder), PassTicketRows.cpp (rows and
// claims), PassTicketRewards.cpp (granting rewards and chests),
// PassTicketSongs.cpp (the daily songs).
#pragma once
#include <memory>
#include <string>

#include "platform/assets/Atlas.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class Button;
class Text;

class PassTicketLayer : public Component {
public:
    static void describe(Fields<PassTicketLayer>& f);
    // The panel once created, or null.
    static PassTicketLayer* s_instance();

    static constexpr int kMaxLevel = 30;
    // Experience per level (and chest) past the last row of the ladder.
    static constexpr int kExpPerLevelOver30 = 35000;

    // ---- state ----
    int exp = 0;  // copy of the stored experience
    int curLevel = 0;
    int maxLevel = kMaxLevel;
    int songId = 0;  // the pass song on show
    int firstSongId = 0;
    int secondSongId = 0;
    std::string passTicketSong1;  // today's records, "" when not drawn yet
    std::string passTicketSong2;
    double restSecond = 0;  // seconds to midnight
    int refreshRestTimeIndex = 0;
    int restCanGetBox = 0;  // chests claimable now past level 30
    Ref<GameObject> item_over30;
    Ref<GameObject> btn_ad_add_level_pos;  // where the level-skip button sits, or none

    // ---- view ----
    Json demo_item;       // a row of the ladder, copied per level
    Json demo_over30box;  // the chest row past level 30
    Ref<GameObject> list_content;
    Ref<Text> text_nextLv;
    Ref<Text> text_curExp;
    Ref<GameObject> lv_progress_front;
    Ref<GameObject> curPlaySongInfo;
    Ref<GameObject> twoSong;
    Ref<Text> text_playCount;
    Ref<Text> text_restTime;
    Ref<GameObject> trans_ad_add_level;
    Ref<Button> btn_ad_add_level;
    Ref<Button> btn_play;
    Ref<Button> btn_rank;

    // ---- the ladder (PassTicketLevel.cpp) ----
    // The current level from the stored "exp": 0 before level 1, 30 at the last
    // threshold, then one more per further 35000.
    static int getCurLevel();
    // The current level for `experience`.
    static int levelForExp(int experience);
    // Total experience that reaches level `level` + 1 (the bar's target at `level`).
    static int getNeedExp(int level);
    // The stored experience (negative reads as 0).
    static int getStoredExp();

    // ---- daily songs (PassTicketSongs.cpp) ----
    // A random unlocked song other than `beforeSongId`; 0 when there is none.
    static int getCanPlaySongId(int beforeSongId);
    // Today's store key of pass song `slot` (1 or 2).
    static std::string passSongKey(int slot);
    // Draws or reads today's songs and shows the one to play (or both, once played).
    void refreshPassSongs();
    void showCurPlaySongInfo(int id);

    // ---- panel (PassTicketLayer.cpp) ----
    void showLevelInfo();
    // Seconds to midnight into restSecond and text_restTime.
    void refreshRestTime();

    // ---- rows (PassTicketRows.cpp) ----
    // Redraws rows first.."_"..last (text "first_last").
    void refreshItem(const std::string& startToEnd);
    void setItem(int lv, bool isRefresh = false);
    void setItemOver30();
    // Claims of a row's rewards; a claimed reward is never granted again.
    void onClickGetFree(int lv);
    void onClickGetVip(int lv);
    // Opens one chest earned past level 30, while one is claimable.
    void openBoxOver30();

    // ---- rewards (PassTicketRewards.cpp) ----
    // Icon of reward `rewardIndex` (an item-table Index); null for none.
    static std::shared_ptr<const Sprite> getIcon(int rewardIndex, bool isGet);
    // Grants the reward; answers its MaterialItems name, or "Unknown".
    static std::string getReward(int rewardIndex);
    // Opens one chest of kind 1..4.
    static void getBoxReward(int boxType);
    // "Car", "Sticker", ... for a MaterialItems value; "Unknown" otherwise.
    static std::string materialName(int type);

    // ---- buttons ----
    void onClickAdAddLevel();
    // What the level-skip video's answer does: watched skips to the next level.
    void onAdAddLevelResult(bool watched);
    void onClickPlay();
    // Opens the leaderboard; only reachable while there is one.
    void onClickRank();
    // A leaderboard server is configured (GameSettings::rankUrl) and its screen is built.
    static bool hasLeaderboard();

    void awake() override;
    void onEnable() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    // Everything done each time the panel becomes visible.
    void onShown();
    // Builds the 30 rows (once).
    void createItems();
    // Brings the row that wants the player's attention into view.
    void scrollToCurrent();
    void bindButton(Button* b, void (PassTicketLayer::*handler)());
    void claim(int lv, bool vip);
    // Chests past level 30 already opened (a negative count reads as none).
    static int openedBoxes();
    // The leaderboard button shows only while there is a leaderboard to open.
    void showRankButton();
    // Calls the home screen's red-dot check.
    static void checkRedPoint();

    bool itemsCreated_ = false;
    bool adPending_ = false;
    std::string shownDay_;  // the day the songs on show belong to
};

}  // namespace bw
