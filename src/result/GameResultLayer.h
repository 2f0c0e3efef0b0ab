// The settlement screen that closes every run: pays the run out once, when it
// is created (best score and stars, battle-pass experience, coins), then offers
// replay, the next unlocked song or the way home.
#pragma once
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace bw {

class Button;
class Image;
class MainLayerScript;

class GameResultLayer : public Component {
public:
    static void describe(Fields<GameResultLayer>& f);
    // The open settlement screen, or null.
    static GameResultLayer* s_instance();

    // Fields read by the screen's template.
    Ref<GameObject> obj_liuguang;
    std::string demo_songItem = "Prefabs/Home/HomeSongItem";  // template of a list row
    Ref<GameObject> songListContent;
    Ref<Text> text_songName;
    Ref<Text> text_score;
    Ref<Text> text_getGold;
    Ref<Text> text_star;
    Ref<Text> text_jinbi;
    Ref<GameObject> btn_shoucang;
    Ref<GameObject> btn_replay;
    Ref<GameObject> trans_level;
    Ref<Button> btn_back;
    Ref<Button> btn_next;
    Ref<Button> btn_addJinBi;
    Ref<Button> btn_bpReward;
    Ref<Button> btn_getReward;
    bool isShowAd = true;

    // What the payout found.
    int songId = 0;
    int nextSongId = 0;
    bool isShowReviewLayer = false;
    bool isBestScore = false;
    int star = 0;
    float zhuanpan_beishu = 1;
    bool isWatchZhuanPanAd = false;

    // Called by the run right after the screen is created: the settlement event
    // and, on success, the ghost path.
    void init(bool isSuccess);
    // The earned stars pop in one after another.
    void showStarAni();
    // The player's car on the showroom stand behind the screen.
    void showCar();
    // Coins and the star total in the top bar.
    void refreshTopUI();
    void showSongList();
    // Writes the run's ghost path when ghost recording is on.
    void recordPath();
    // Removes the screen; s_instance reads null from here on.
    void destroy();

    void onClickNext();
    void onClickReplay();
    void onClickMain();
    void onClickAddJinBi();
    void onClickShouCang();
    void onClickBPReward();
    void onClickLevelReward();

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The run's results as read when the screen was made.
    struct RunValues {
        bool present = false;
        int songID = 0;
        int score = 0;
        int star = 0;
        int gold = 0;
        float passTime = 0;
        float songAllTime = 0;
    };
    const RunValues& run() const { return run_; }
    int playCount() const { return playCount_; }

private:
    // GameResultLayerPayout.cpp
    void payout();
    void recordBest(int wheelBonus);
    void payPassExperience();
    void showLevelPanel(int levelBefore);
    void payGold();
    void recordStars();
    void checkStarMilestone();
    void countReviewRequest();
    void openFollowUp();
    // GameResultLayer.cpp
    // The catalogue name of song `id`, "" for a song it does not list.
    static std::string songNameOf(int id);
    // The home screen the settlement hands over to; null, logged for `operation`, when there is none.
    static MainLayerScript* home(const char* operation);
    void firstFrame();
    void showInterstitialOrStars();
    void starStep(int n);
    void bindButtons();
    void bind(Button* b, void (GameResultLayer::*handler)());
    void setLikeSprite(bool liked);
    // GameResultLayerButtons.cpp
    // Takes a way out of the screen once; false when one was already taken.
    bool beginClosing(const char* operation);
    // Whether pop-up `popup` opened from here is still up (a second tap waits for it).
    bool popupStillOpen(const Ref<GameObject>& popup, const char* operation) const;
    void offerRecommendUnlock();

    RunValues run_;
    bool paid_ = false;
    bool inited_ = false;
    bool starAniStarted_ = false;
    bool closing_ = false;
    int playCount_ = 0;
    int topRefresher_ = -1;
    Ref<GameObject> wealthPopup_;
    Ref<GameObject> bpPopup_;
};

}  // namespace bw
