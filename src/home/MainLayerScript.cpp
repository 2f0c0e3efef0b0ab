// MainLayerScript: creation and entry, the bottom tabs and panels, the
// hand-overs to and from a run, the top bar, the red dot and the home
// interstitial.
#include "home/MainLayerScript.h"

#include <algorithm>
#include <exception>

#include "audio/AudioScript.h"
#include "config/SongListEntity.h"
#include "frame/GlobalComponent.h"
#include "frame/Instance.h"
#include "gameplay/GameLayer.h"
#include "home/HomeKeys.h"
#include "home/HomeSongItem.h"
#include "hud/GameLoadLayer.h"
#include "pass/PassTicketLayer.h"
#include "platform/anim/Tween.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "popups/GetWealthLayer.h"
#include "profile/Config.h"
#include "profile/GameData.h"
#include "profile/GameTempData.h"
#include "profile/LocalDataScript.h"
#include "result/GameResultLayer.h"
#include "rules/SongStars.h"
#include "services/AdPageUtil.h"
#include "services/AnalyticsUtil.h"
#include "util/AtlasUtil.h"
#include "util/RotateControl.h"

namespace bw {

namespace {

using Panel = Consts::LayerChildPanel;

// Bottom tabs in MainPanel order, with their lit and dark icons.
struct TabArt {
    // A pointer to member, so the table can be a compile-time constant; showTabBottom() applies it
    // to its own instance.
    Ref<Button> MainLayerScript::*button;
    const char* lit;
    const char* dark;
};
// The index is the MainPanel value, and kPanels in showTabBottom() follows the same order. A new
// tab has to be added to both, and the limits 3 and 4 there must grow with it.
constexpr TabArt kTabs[] = {
    {&MainLayerScript::btn_songList, "song_liang", "song_an"},
    {&MainLayerScript::btn_shop, "shop_liang", "shop_an"},
    {&MainLayerScript::btn_passTicket, "passticket_liang", "passticket_an"},
    {&MainLayerScript::btn_set, "set_liang", "set_an"},
};

// Rewards of the pass stop being per level here; beyond it they come as chests.
constexpr int kPassLevelsWithRewards = 30;
constexpr float kStandTweenSeconds = 0.5f;

void setActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}

void playSound(const std::string& name) {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound(name, 1.0f);
}

void playButtonSound() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
}

// Running tweens on the stand are killed first; otherwise quick switching between tabs would leave
// two scalings pulling against each other. killAll() ends every tween on that object, not just the
// scaling.
void scaleStand(float to) {
    GlobalComponent* g = GlobalComponent::s_instance();
    GameObject* stand = g ? g->carPoint.get() : nullptr;
    if (!stand) return;
    Tween::killAll(stand);
    Tween::scale(stand, to, kStandTweenSeconds);
}

void setWorld(bool on) {
    if (GlobalComponent* g = GlobalComponent::s_instance()) setActive(g->world, on);
}

}  // namespace

// The quoted names are the keys a template uses, so renaming one breaks the templates that set it.
// demo_songItem is the exception among the references: it is a plain path, which awake() turns
// into a template.
void MainLayerScript::describe(Fields<MainLayerScript>& f) {
    f.ref("mainPanel", &MainLayerScript::mainPanel)
        .ref("songPanel", &MainLayerScript::songPanel)
        .ref("shopPanel", &MainLayerScript::shopPanel)
        .ref("passTicketPanel", &MainLayerScript::passTicketPanel)
        .ref("setPanel", &MainLayerScript::setPanel)
        .ref("btn_songList", &MainLayerScript::btn_songList)
        .ref("btn_shop", &MainLayerScript::btn_shop)
        .ref("btn_passTicket", &MainLayerScript::btn_passTicket)
        .ref("btn_set", &MainLayerScript::btn_set)
        .ref("text_star", &MainLayerScript::text_star)
        .ref("text_jinbi", &MainLayerScript::text_jinbi)
        .ref("btn_addJinBi", &MainLayerScript::btn_addJinBi)
        .ref("btn_addZuanShi", &MainLayerScript::btn_addZuanShi)
        .ref("licensePlate", &MainLayerScript::licensePlate)
        .ref("unlockType_car", &MainLayerScript::unlockType_car)
        .ref("player_touch_content", &MainLayerScript::player_touch_content)
        .ref("btn_switchLeft", &MainLayerScript::btn_switchLeft)
        .ref("btn_switchRight", &MainLayerScript::btn_switchRight)
        .ref("blockTouch", &MainLayerScript::blockTouch)
        .ref("btn_main", &MainLayerScript::btn_main)
        .ref("btn_hot", &MainLayerScript::btn_hot)
        .ref("btn_Favorites", &MainLayerScript::btn_Favorites)
        .ref("btn_myMusic", &MainLayerScript::btn_myMusic)
        .ref("recommendSong", &MainLayerScript::recommendSong)
        .ref("songListContent", &MainLayerScript::songListContent)
        .add("demo_songItem", &MainLayerScript::demo_songItemPath);
}

MainLayerScript* MainLayerScript::s_instance() { return instanceOf<MainLayerScript>(); }

// A missing template is logged and leaves demo_songItem null; the screen still comes up.
void MainLayerScript::awake() {
    registerInstance(this);
    demo_songItem = Resources::get().loadTemplate(demo_songItemPath);
    if (!demo_songItem) Log::error("MainLayer: no song item template " + demo_songItemPath);
}

void MainLayerScript::onDestroy() { unregisterInstance(this); }

// resumeShow() repeats these two steps by hand when the screen is already active. Whatever is
// added here probably belongs there too.
void MainLayerScript::onEnable() {
    if (GlobalComponent* g = GlobalComponent::s_instance()) setActive(g->MainWorld, true);
    checkRedPoint();
}

// The buttons are bound before the first drawing and the drawing is guarded, so an exception in
// firstFrame() is logged while the buttons work and the top bar still gets its shift.
void MainLayerScript::start() {
    started_ = true;
    bindButtons();
    try {
        firstFrame();
    } catch (const std::exception& e) {
        Log::error(std::string("MainLayer.Start异常：") + e.what());
    }
    GlobalComponent* g = GlobalComponent::s_instance();
    if (g && g->liuhaiHeight > 0)
        if (GameObject* top = gameObject()->find("top")) {
            Vec3 p = top->transform().localPosition();
            // With y = 900 and a liuhaiHeight of 80 the bar ends up at 820. The shift is relative,
            // so it must be applied once only; a second pass would lower the bar again.
            top->transform().setLocalPosition({p.x, p.y - g->liuhaiHeight, p.z});
        }
}

// The atlases are fetched first so that the drawing below finds them filled. What follows either
// opens the first-car choice or puts the car in use on the stand.
void MainLayerScript::firstFrame() {
    atlas_main = AtlasUtil::getAtlas_main();
    atlas_common = AtlasUtil::getAtlas_common();
    atlas_songicon = AtlasUtil::getAtlas_songicon();
    refreshTopUI();
    showTabSongType(0);
    setRecommendSong();
    showPanel(Panel::main);
    bool runLoading = GameLoadLayer::s_instance() != nullptr;
    // A run started before the first frame (from the command line) must not be replaced
    // by the guided first run the choice starts; the choice comes on the next start.
    if (HomeKeys::readFlag("isChoiceFirstCar") == 0 && runLoading)
        Log::info("MainLayer: a run is loading; the first-car choice waits for the next start");
    if (HomeKeys::readFlag("isChoiceFirstCar") == 0 && !runLoading) {
        int graphic = GameData::getSetData<int>(SetData::graphic);
        AnalyticsUtil::setUserData("quality", graphic == 1 ? "low" : "high");
        // When the choice opens, the method ends here, and setCar() and graphicChanged() are not
        // called from this path.
        if (LayerManager::showLayer(LayerManager::Layer::ChoiceFirstCarLayer, false)) return;
        // Without the pop-up the player would face an empty stand: show the car in use.
        Log::error("MainLayer: the first-car choice could not open; showing the car in use");
    }
    setCar(CurShopShowTab::Car, HomeKeys::readUsingCar());
    graphicChanged();
}

// Listeners are cleared before they are added, so binding again does not make one click act twice.
// Each listener holds a Ref to the screen and does nothing once the screen is gone.
void MainLayerScript::bindButtons() {
    Ref<MainLayerScript> self(this);
    auto bind = [](const Ref<Button>& b, std::function<void()> fn) {
        if (Button* btn = b.get()) {
            btn->removeAllListeners();
            btn->addListener(std::move(fn));
        }
    };
    // Wraps a method without arguments in that check; the song list and car arrow buttons pass an
    // argument and so have their own lambdas.
    auto call = [self](void (MainLayerScript::*op)()) {
        return [self, op] {
            if (MainLayerScript* me = self.get()) (me->*op)();
        };
    };
    bind(btn_songList, [self] {
        if (MainLayerScript* me = self.get()) me->onClickSongList(true);
    });
    bind(btn_shop, call(&MainLayerScript::onClickShop));
    bind(btn_passTicket, call(&MainLayerScript::onClickPassTicket));
    bind(btn_set, call(&MainLayerScript::onClickSet));
    bind(btn_addJinBi, call(&MainLayerScript::onClickAddJinBi));
    bind(btn_addZuanShi, call(&MainLayerScript::onClickAddZuanShi));
    bind(btn_main, call(&MainLayerScript::onClickMain));
    bind(btn_hot, call(&MainLayerScript::onClickHot));
    bind(btn_Favorites, call(&MainLayerScript::onClickFavorites));
    bind(btn_myMusic, call(&MainLayerScript::onClickMyMusic));
    bind(btn_switchLeft, [self] {
        if (MainLayerScript* me = self.get()) me->onClickSwitchCar(true);
    });
    bind(btn_switchRight, [self] {
        if (MainLayerScript* me = self.get()) me->onClickSwitchCar(false);
    });
    if (InputField* plate = licensePlate.get()) {
        plate->characterLimit = kPlateMaxLength;
        // Returning 0 drops the character: typing "AB_12" leaves "AB12". Letters and digits are
        // limited to ASCII, with space and hyphen allowed as well.
        plate->setFilter([](const std::string&, int, char32_t c) -> char32_t {
            bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
                      c == '-';
            return ok ? c : 0;
        });
        plate->onSelect.removeAllListeners();
        plate->onSelect.addListener([self] {
            if (MainLayerScript* me = self.get()) me->onLicensePlateSelect();
        });
        plate->onEndEdit.removeAllListeners();
        plate->onEndEdit.addListener([self](const std::string& text) {
            if (MainLayerScript* me = self.get()) me->onLicensePlateEndEdit(text);
        });
    }
}

// --- Tabs and panels ---

void MainLayerScript::showTabBottom(MainPanel panel) {
    int selected = static_cast<int>(panel);
    if (selected < 0 || selected > 3) return;
    // The atlas member is filled in firstFrame(); the fallback covers a call that comes before it.
    std::shared_ptr<Atlas> atlas = atlas_main ? atlas_main : AtlasUtil::getAtlas_main();
    for (int i = 0; i < 4; ++i) {
        Button* b = (this->*kTabs[i].button).get();
        if (!b) continue;
        bool on = i == selected;
        // An unselected tab's background turns transparent and is not disabled, so only its alpha
        // needs restoring later.
        if (Image* bg = b->gameObject()->getComponent<Image>()) bg->setColor({1, 1, 1, on ? 1.0f : 0.0f});
        HomeSongItem::setSprite(b->gameObject(), "Image", atlas, on ? kTabs[i].lit : kTabs[i].dark);
    }
    // The song list and the shop share the 3D world and the licence plate; the pass and settings
    // tabs hide both.
    bool showroom = panel == MainPanel::SongList || panel == MainPanel::Shop;
    setWorld(showroom);
    static constexpr Panel kPanels[] = {Panel::song, Panel::shop, Panel::passTicket, Panel::set};
    showPanel(kPanels[selected]);
    if (InputField* plate = licensePlate.get()) plate->gameObject()->setActive(showroom);
}

// Switches the child panels to match the given value and remembers it in curShowPanel. gameRelive
// is ignored altogether, so the remembered panel stays as it was.
void MainLayerScript::showPanel(LayerChildPanel childPanel) {
    if (childPanel == Panel::gameRelive) return;
    // Compares the new panel with the old curShowPanel, so it must come before the assignment
    // below. Going from shop to song calls exitShop() once; going from shop to shop calls neither
    // method.
    if (RotateControl* rotator = RotateControl::s_instance()) {
        if (childPanel == Panel::shop && curShowPanel != Panel::shop) rotator->enterShop();
        if (childPanel != Panel::shop && curShowPanel == Panel::shop) rotator->exitShop();
    }
    curShowPanel = childPanel;
    // Which panels each value switches on; mainPanel is only ever switched on here.
    struct Row {
        Panel panel;
        bool song, shop, pass, set;
    };
    // main and song both show the song panel; main also switches mainPanel on. A value without a
    // row leaves these panels untouched.
    static constexpr Row kRows[] = {
        {Panel::main, true, false, false, false}, {Panel::song, true, false, false, false},
        {Panel::shop, false, true, false, false}, {Panel::passTicket, false, false, true, false},
        {Panel::set, false, false, false, true},
    };
    for (const Row& r : kRows) {
        if (r.panel != childPanel) continue;
        if (childPanel == Panel::main) setActive(mainPanel, true);
        setActive(songPanel, r.song);
        setActive(shopPanel, r.shop);
        setActive(passTicketPanel, r.pass);
        setActive(setPanel, r.set);
    }
    // In the garage the shop's own list and action area stand in for the car arrows and the car's area.
    bool shop = childPanel == Panel::shop;
    // The button Refs are tested before gameObject() is called through them, and the nulls this
    // produces are skipped in the loop.
    for (GameObject* o : {btn_switchLeft ? btn_switchLeft->gameObject() : nullptr,
                          btn_switchRight ? btn_switchRight->gameObject() : nullptr, unlockType_car.get()})
        if (o) o->setActive(!shop);
    if (childPanel == Panel::passTicket) showPassTicketContent();
    setMainSomeShow(true);
}

void MainLayerScript::showPassTicketContent() {
    GameObject* panel = passTicketPanel.get();
    // Content that is already built is kept, so later visits to the tab reuse it.
    if (!panel || passTicketContent_) return;
    // The battle pass is its own template, built the first time its tab opens.
    const std::string path = "Prefabs/Layers/PassTicket";
    if (!Resources::get().exists(path, ".json")) {
        Log::info("MainLayer: no battle-pass panel " + path + " yet");
        return;
    }
    // The placeholder is hidden only when the build succeeded. After a failure the Ref stays
    // empty, and the next visit tries again.
    passTicketContent_ = Ref<GameObject>(instantiate(path, panel));
    if (GameObject* placeholder = panel->find("placeholder"))
        if (passTicketContent_) placeholder->setActive(false);
}

// Serves both the tab button and resumeShow(). The latter passes false, which leaves out the page
// sound, the interstitial and the scaling of the stand.
void MainLayerScript::onClickSongList(bool isBtnClick) {
    showTabBottom(MainPanel::SongList);
    playButtonSound();
    // Brings back the car in use, whichever car was on show before.
    setCar(CurShopShowTab::Car, HomeKeys::readUsingCar());
    if (!isBtnClick) return;
    playSound("enter_songpage");
    checkShowAdPage();
    // The target is an absolute scale: 0.9 here and 1.1 in onClickShop(), so repeated clicks do
    // not shrink or grow the stand further.
    scaleStand(0.9f);
}

void MainLayerScript::onClickShop() {
    playSound("enter_shoppage");
    showTabBottom(MainPanel::Shop);
    playButtonSound();
    checkShowAdPage();
    AnalyticsUtil::LogEvent("enter_shoppage");
    scaleStand(1.1f);
}

void MainLayerScript::onClickPassTicket() {
    showTabBottom(MainPanel::PassTicket);
    playButtonSound();
    AnalyticsUtil::LogEvent("click_main_bptab");
    // Has to be stored before checkRedPoint() reads the same key, or the dot would still treat the
    // tab as unopened today. It may stay lit afterwards for a waiting reward.
    LocalDataScript::setLocalData<int32_t>(HomeKeys::clickBPKey(), 1);
    checkRedPoint();
}

void MainLayerScript::onClickSet() {
    showTabBottom(MainPanel::Set);
    playButtonSound();
}

void MainLayerScript::onClickAddJinBi() {
    playButtonSound();
    GetWealthLayer::open(1);
}

void MainLayerScript::onClickAddZuanShi() {
    playButtonSound();
    GetWealthLayer::open(2);
}

// Changes the icons of the song and shop tabs only; backgrounds and panels are untouched. The next
// showTabBottom() sets the usual icons again.
void MainLayerScript::hideBottomTab() {
    std::shared_ptr<Atlas> atlas = atlas_main ? atlas_main : AtlasUtil::getAtlas_main();
    if (btn_songList) HomeSongItem::setSprite(btn_songList->gameObject(), "Image", atlas, "btn_music_2");
    if (btn_shop) HomeSongItem::setSprite(btn_shop->gameObject(), "Image", atlas, "btn_shop_2");
}

// --- Runs ---

void MainLayerScript::enterGame(int songID, LayerManager::Layer layer, int _is_replay) {
    // A loading screen means a run is already being started. Leaving here, before anything is
    // destroyed, keeps a second tap from replacing it.
    if (GameLoadLayer::s_instance()) return;
    Log::info("main enterGame:" + std::to_string(songID));
    playSound("playsong");
    // The old result screen and run are told to go before the loading screen for the next one is
    // requested.
    if (GameResultLayer* result = GameResultLayer::s_instance()) result->destroy();
    if (GameLayer* run = GameLayer::s_instance()) run->destroy();
    const SongListData* row = SongListEntity::getInstance().getDataBySongId(songID);
    // An unknown id only leaves the name in the analytics event empty; the start itself goes on.
    std::string songname = row ? row->song_name : std::string();
    const char* event = nullptr;
    // `layer` tells where the start was asked for. A source without a case still starts the run,
    // but logs no event.
    switch (layer) {
        case LayerManager::Layer::MainLayer: event = "click_home_play"; break;
        case LayerManager::Layer::GameResult: event = "click_settlement_play"; break;
        case LayerManager::Layer::RecommendUnlockLayer: event = "click_recommendunlock_play"; break;
        case LayerManager::Layer::PassTicket: event = "click_passticket_play"; break;
        default: break;
    }
    if (event) AnalyticsUtil::LogEventWithParam(event, {{"songname", songname}});
    // The home world stays off until onEnable() or resumeShow() switches it on again.
    if (GlobalComponent* g = GlobalComponent::s_instance()) setActive(g->MainWorld, false);
    GameObject* screen = LayerManager::showLayer(LayerManager::Layer::GameLoadLayer, true);
    GameLoadLayer* load = screen ? screen->getComponent<GameLoadLayer>() : nullptr;
    if (load)
        load->init(songID, _is_replay);
    else
        Log::error("MainLayer.enterGame: no song loading screen");
    // Written on every start, not just for pass songs, so that an ordinary song clears the mark an
    // earlier pass song left.
    GameTempData::setIsPassTicketSong(layer == LayerManager::Layer::PassTicket);
}

void MainLayerScript::setMainSomeShow(bool b) {
    if (GlobalComponent* g = GlobalComponent::s_instance()) setActive(g->Canvas_bg, b);
}

// Brings the home screen back and redraws what a run may have changed: stars, gold, the car, its
// stage and the recommended song. The screen is made active before its panels are touched.
void MainLayerScript::resumeShow(LayerChildPanel childPanel) {
    setMainSomeShow(true);
    if (gameObject()->activeSelf()) {
        // Already visible: what becoming visible does is still owed to the caller.
        if (GlobalComponent* g = GlobalComponent::s_instance()) setActive(g->MainWorld, true);
        checkRedPoint();
    } else {
        // Becoming active runs onEnable(), which covers the two steps of the other branch.
        gameObject()->setActive(true);
    }
    // onClickSongList(false) below moves on to the song tab, so curShowPanel ends as song
    // whichever panel is passed. Passing main still has an effect, since it switches mainPanel on.
    showPanel(childPanel);
    refreshTopUI();
    onClickSongList(false);
    setCar(CurShopShowTab::Car, HomeKeys::readUsingCar());
    // The settlement shows the car without its stage; the stage of the graphics setting comes back.
    graphicChanged();
    setRecommendSong();
}

// --- Top bar ---

int MainLayerScript::getAllStar() { return SongStars::total(GameData::songDataList()); }

// Only an isUnlock of exactly 1 counts, here as in getUnlockCarCount().
int MainLayerScript::getUnlockSongCount() {
    const auto& list = GameData::songDataList();
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const LocalSongData& d) { return d.isUnlock == 1; }));
}

int MainLayerScript::getUnlockCarCount() {
    const auto& list = GameData::carDataList();
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const LocalCarData& d) { return d.isUnlock == 1; }));
}

// Nothing updates these texts by itself, so call this after stars or gold have changed.
void MainLayerScript::refreshTopUI() {
    if (Text* t = text_star.get()) t->setText(std::to_string(getAllStar()));
    if (Text* t = text_jinbi.get()) t->setText(std::to_string(GameData::getGold()));
}

// --- Red dot and interstitial ---

bool MainLayerScript::passRewardWaiting(int level, int restCanGetBox) {
    // For levels up to 30 a single unclaimed flag, free or VIP, is enough. A level of 0 skips the
    // loop and leads to false.
    for (int n = 1; n <= std::min(level, kPassLevelsWithRewards); ++n) {
        std::string lv = std::to_string(n);
        if (HomeKeys::readFlag("isGetLevelFreeReward" + lv) == 0 || HomeKeys::readFlag("isGetLevelVipReward" + lv) == 0)
            return true;
    }
    // Past level 30 each level counts for one chest, less restCanGetBox. Level 35 with a count of
    // 3 leaves 35 - 3 - 30 = 2, so the dot shows; with a count of 5 nothing is left.
    return level > kPassLevelsWithRewards && level - restCanGetBox - kPassLevelsWithRewards > 0;
}

// The dot is switched off first and then has two ways to come on: the pass tab has not been opened
// today, or a reward is waiting. The first settles it without looking at the rewards.
void MainLayerScript::checkRedPoint() {
    GameObject* red = btn_passTicket ? btn_passTicket->gameObject()->find("Image/red") : nullptr;
    if (!red) return;
    red->setActive(false);
    if (HomeKeys::readFlag(HomeKeys::clickBPKey()) == 0) {
        red->setActive(true);
        return;
    }
    red->setActive(passRewardWaiting(PassTicketLayer::getCurLevel(), HomeKeys::readCount("restCanGetBox")));
}

// Shows a home interstitial when MainTab is 1 and today's count is below MainTabLimit. With a
// limit of 3 the fourth request of the day returns early, provided the first three were shown; a
// limit of 0 shows none.
void MainLayerScript::checkShowAdPage() {
    const ConfigData& c = Config::getConfigData();
    if (c.MainTab != 1) return;
    // The key contains the date and is built once, so the count that was checked is also the one
    // raised, even when midnight passes in between.
    std::string key = HomeKeys::adPageKey();
    if (HomeKeys::readCount(key) >= c.MainTabLimit) return;
    // The day's limit only holds when the shown ones are counted.
    if (AdPageUtil::Show("homepage")) LocalDataScript::addLocalData(key, 1);
}

}  // namespace bw
