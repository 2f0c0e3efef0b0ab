// The home screen: lives for the whole process, hidden during a run. It holds
// the top bar, the four bottom tabs and their panels, the song list with its
// recommended song, and drives the 3D showroom behind the interface.
//
// Sources: MainLayerScript.cpp (creation, tabs and panels, the hand-overs to
// and from a run, top bar, red dot, home interstitial), MainLayerShowroom.cpp
// (the displayed car, graphics variants, the turning stand, car switching, the
// action area and the licence plate), MainLayerSongList.cpp (song-type tabs,
// list filling, song items, unlocking, preview, recommended song).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "config/SongListEntity.h"
#include "frame/LayerManager.h"
#include "platform/assets/Atlas.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "profile/Consts.h"

namespace bw {

class Button;
class InputField;
struct LocalSongData;

class MainLayerScript : public Component {
public:
    // The bottom tabs.
    enum class MainPanel { SongList = 0, Shop = 1, PassTicket = 2, Set = 3 };
    using LayerChildPanel = Consts::LayerChildPanel;
    using CurShopShowTab = Consts::CurShopShowTab;

    static void describe(Fields<MainLayerScript>& f);
    // The live home screen, or null.
    static MainLayerScript* s_instance();

    // Seconds between two rows added to the song list.
    static constexpr float kAddSongInterval = 0.03f;
    // Yaw the stand is put at whenever a car is shown.
    static constexpr float kStandYaw = -140.0f;
    // Longest licence plate the field takes.
    static constexpr int kPlateMaxLength = 10;
    // Song previewed when none was stored.
    static constexpr int kDefaultTryListenSong = 1004;

    // --- Frame (wired in the template) ---
    Ref<GameObject> mainPanel, songPanel, shopPanel, passTicketPanel, setPanel;
    Ref<Button> btn_songList, btn_shop, btn_passTicket, btn_set;
    Ref<Text> text_star, text_jinbi;
    Ref<Button> btn_addJinBi, btn_addZuanShi;
    std::shared_ptr<Atlas> atlas_main, atlas_common, atlas_songicon;
    LayerChildPanel curShowPanel = LayerChildPanel::song;

    // --- Showroom ---
    Ref<InputField> licensePlate;
    Ref<GameObject> unlockType_car;
    Ref<GameObject> player_touch_content;
    Ref<Button> btn_switchLeft, btn_switchRight;
    Ref<GameObject> curShowCar;
    int curShowCarId = -1;
    float before_x = 0;
    bool isAutoRotateCar = true;
    float carPointScale = 1;
    int tempPinPu = 0;
    int pinpu_jiange = 1;
    std::vector<float> pinpu_samples = std::vector<float>(128, 0.0f);

    // --- Song list ---
    Ref<GameObject> blockTouch;
    Ref<Button> btn_main, btn_hot, btn_Favorites, btn_myMusic;
    std::string demo_songItemPath = "Prefabs/Home/HomeSongItem";
    TemplatePtr demo_songItem;
    Ref<GameObject> recommendSong;
    Ref<GameObject> songListContent;
    std::vector<SongListData> list_waitAddSong;

    void awake() override;
    void onEnable() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

    // --- Frame (MainLayerScript.cpp) ---
    void showPanel(LayerChildPanel childPanel);
    void showTabBottom(MainPanel mainPanel);
    void onClickSongList(bool isBtnClick);
    void onClickShop();
    void onClickPassTicket();
    void onClickSet();
    void onClickAddJinBi();
    void onClickAddZuanShi();
    // Starts a run: the song loading screen opens on the high layer (once, however often it is asked).
    void enterGame(int songID, LayerManager::Layer layer, int _is_replay);
    // Back from a run or a failed load: shown again, refreshed, on the song-list tab.
    void resumeShow(LayerChildPanel childPanel);
    // Shows or hides the background canvas.
    void setMainSomeShow(bool b);
    // Re-reads the stars and coins into the top bar.
    void refreshTopUI();
    // Sum of the best stars over every song record.
    static int getAllStar();
    static int getUnlockSongCount();
    static int getUnlockCarCount();
    // The battle-pass tab's red dot.
    void checkRedPoint();
    // The home interstitial, when the remote switch allows one today.
    void checkShowAdPage();
    void hideBottomTab();
    // The red-dot rule once the pass tab was opened today: a level up to 30 with
    // a reward unclaimed, or chests beyond level 30 not yet opened.
    static bool passRewardWaiting(int level, int restCanGetBox);

    // --- Showroom (MainLayerShowroom.cpp) ---
    void setCar(CurShopShowTab curShopShowTab, int id);
    void graphicChanged();
    void onClickSwitchCar(bool isLeft);
    void setUnlockTypeCar(int id);
    void setLicensePlate();
    void onLicensePlateSelect();
    void onLicensePlateEndEdit(const std::string& data);
    // Letters, digits, spaces and hyphens, at most kPlateMaxLength characters.
    static bool isValidPlate(const std::string& plate);

    // --- Song list (MainLayerSongList.cpp) ---
    void showTabSongType(int index);
    void showSongList(int index);
    void onInvoke_addSong();
    void setSongItem(LayerManager::Layer layer, GameObject* demo_item, const SongListData* data,
                     GameObject* reqAdSource);
    void setSongIsUnlock(int song_id, LayerManager::Layer layer, GameObject* reqAdSource, GameObject* demo,
                         LocalSongData* localSongData);
    void refreshSongItem(int songId);
    void onClickTryListen(int song_id);
    void onClickTryListenPause(int song_id);
    void setRecommendSong();
    void onClickMain();
    void onClickHot();
    void onClickFavorites();
    void onClickMyMusic();
    // The index of the "My music" tab, after the three song-type tabs.
    static constexpr int kMyMusicTab = 3;
    // The first live row under songListContent named after the song, or null.
    GameObject* findSongRow(int songId) const;

private:
    void bindButtons();
    void firstFrame();
    void updateStand(float dt);
    void dressCar(GameObject* car, int paintId, int stickerId, int wheelId);
    void applyLowBody(CurShopShowTab tab, int id);
    void bindCarArea(int id);
    void layOutArea(GameObject* area);
    void buyCarWithCoins(int id);
    void unlockCarWithAd(int id);
    void buySongWithCoins(int song_id, LayerManager::Layer layer, Ref<GameObject> item);
    void unlockSongWithAd(int song_id, LayerManager::Layer layer, Ref<GameObject> reqAdSource, Ref<GameObject> item);
    void markSongPlayable(int song_id, LayerManager::Layer layer, GameObject* item);
    void toggleLike(int song_id, GameObject* item);
    void setPreviewButtons(int playingSongId);
    void showPassTicketContent();
    void stopFilling();

    bool started_ = false;
    bool pressing_ = false;
    Ref<GameObject> passTicketContent_;
};

}  // namespace bw
