// GameResultLayer: life, init, the first frame, the star animation, the song
// list and the car behind the screen. The payout is in
// GameResultLayerPayout.cpp, the buttons in GameResultLayerButtons.cpp.
#include "result/GameResultLayer.h"

#include <exception>

#include "audio/AudioScript.h"
#include "config/RecommendSongEntity.h"
#include "config/SongListEntity.h"
#include "frame/GlobalComponent.h"
#include "frame/Instance.h"
#include "gameplay/GhostPathFile.h"
#include "home/MainLayerScript.h"
#include "mymusic/OwnSongRules.h"
#include "platform/anim/Tween.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "popups/RewardLayer.h"
#include "profile/Config.h"
#include "profile/GameData.h"
#include "profile/GameTempData.h"
#include "profile/TopUIRefreshers.h"
#include "rules/ResultRules.h"
#include "rules/SongStars.h"
#include "services/AdBannerUtil.h"
#include "services/AdPageUtil.h"
#include "services/AnalyticsUtil.h"
#include "util/AtlasUtil.h"

namespace bw {

namespace {

// When each earned star pops in, from the start of the animation.
constexpr float kStarDelay[3] = {0.2f, 0.9f, 1.6f};
// Shorter than the 0.7 seconds between two star delays: the first star grows from 0.2 to 0.6 and
// the second starts at 0.9, so the animations do not overlap.
constexpr float kStarScaleSeconds = 0.4f;
// A local position, so it is relative to the camera's parent and not to the world origin.
const Vec3 kCarCameraPos{-3.1f, 5.75f, -17.96f};
constexpr float kCarStandYaw = -135;
// Time for one pass of the light band across the row, after which it jumps back and starts again.
constexpr float kSweepSeconds = 1.4f;

}  // namespace

// demo_songItem goes through add() because it is a path string; showSongList loads the template
// from it when needed.
void GameResultLayer::describe(Fields<GameResultLayer>& f) {
    f.ref("obj_liuguang", &GameResultLayer::obj_liuguang)
        .add("demo_songItem", &GameResultLayer::demo_songItem)
        .ref("songListContent", &GameResultLayer::songListContent)
        .ref("text_songName", &GameResultLayer::text_songName)
        .ref("text_score", &GameResultLayer::text_score)
        .ref("text_getGold", &GameResultLayer::text_getGold)
        .ref("text_star", &GameResultLayer::text_star)
        .ref("text_jinbi", &GameResultLayer::text_jinbi)
        .ref("btn_shoucang", &GameResultLayer::btn_shoucang)
        .ref("btn_replay", &GameResultLayer::btn_replay)
        .ref("trans_level", &GameResultLayer::trans_level)
        .ref("btn_back", &GameResultLayer::btn_back)
        .ref("btn_next", &GameResultLayer::btn_next)
        .ref("btn_addJinBi", &GameResultLayer::btn_addJinBi)
        .ref("btn_bpReward", &GameResultLayer::btn_bpReward)
        .ref("btn_getReward", &GameResultLayer::btn_getReward)
        .add("isShowAd", &GameResultLayer::isShowAd);
}

GameResultLayer* GameResultLayer::s_instance() { return instanceOf<GameResultLayer>(); }

std::string GameResultLayer::songNameOf(int id) {
    const SongListData* row = SongListEntity::getInstance().getDataBySongId(id);
    return row ? row->song_name : std::string();
}

MainLayerScript* GameResultLayer::home(const char* operation) {
    MainLayerScript* h = MainLayerScript::s_instance();
    if (!h) Log::warn(std::string("GameResultLayer.") + operation + ": no home screen");
    return h;
}

void GameResultLayer::awake() {
    // One settlement at a time: a second one for the same moment goes away unpaid.
    if (GameResultLayer* open = s_instance(); open && open != this) {
        Log::warn("GameResultLayer: a settlement is open already; the second one closes");
        // Set before the removal because start() and init() may still be called on this object;
        // both return at once when they see it. The first screen stays registered, and
        // topRefresher_ stays -1, so onDestroy has no refresher to remove.
        closing_ = true;
        GameObject::destroy(gameObject());
        return;
    }
    // Registered before payout, so whatever the payout calls can already find this screen through
    // s_instance().
    registerInstance(this);
    // The refresher holds a Ref instead of `this`, and a call that comes when the screen is gone
    // finds null and does nothing.
    Ref<GameResultLayer> self(this);
    topRefresher_ = TopUIRefreshers::add(
        [self] {
            if (GameResultLayer* me = self.get()) me->refreshTopUI();
        },
        true);
    bindButtons();
    // Has to run in awake: init and firstFrame come later and work with the song id, star count
    // and run values found here.
    payout();
}

void GameResultLayer::start() {
    if (closing_) return;
    firstFrame();
}

void GameResultLayer::onDestroy() {
    // An id of -1 means nothing was registered, as for a second settlement that left awake early.
    if (topRefresher_ >= 0) TopUIRefreshers::remove(topRefresher_);
    topRefresher_ = -1;
    unregisterInstance(this);
}

// Works once per screen; a repeated call would log the settlement event twice and could write the
// ghost again.
void GameResultLayer::init(bool isSuccess) {
    if (closing_ || inited_) return;
    inited_ = true;
    const int percent = ResultRules::percent(isSuccess, run_.passTime, run_.songAllTime);
    AnalyticsUtil::LogEventWithParam("enter_settlement", {{"songname", songNameOf(songId)},
                                                          {"percent", std::to_string(percent)},
                                                          {"star", std::to_string(run_.star)}});
    // Ghosts are kept for successful runs with present values, on songs whose rules allow
    // recording; the event above is logged for failed runs too.
    if (!isSuccess || !run_.present || !OwnSongRules::recordsGhost(songId)) return;
    // A first ghost is stored even when the run is no best score, since there is nothing better to
    // protect. An exception from the file check is logged and does not reach the run that called
    // init.
    try {
        // A run that is not the song's best leaves the ghost of the best one.
        if (isBestScore || !GhostPathFile::exists(songId)) recordPath();
    } catch (const std::exception& e) {
        Log::error(std::string("GameResultLayer.init: ") + e.what());
    }
}

void GameResultLayer::recordPath() {
    if (!GameData::isRecordPath()) return;
    try {
        std::string why;
        // Failure can arrive as false with the reason in `why` or as an exception; both end in the
        // log, and the settlement carries on without a stored path.
        if (GhostPathFile::write(songId, GameTempData::ghostPathDataList(), why))
            Log::info("GameResultLayer.recordPath: " + std::to_string(GameTempData::ghostPathDataList().size()) +
                      " samples stored for song " + std::to_string(songId));
        else
            Log::error("GameResultLayer.recordPath 存储汽车路径数据异常：" + why);
    } catch (const std::exception& e) {
        Log::error(std::string("GameResultLayer.recordPath 存储汽车路径数据异常：") + e.what());
    }
}

void GameResultLayer::firstFrame() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound("enter_settlement", 1.0f);
    refreshTopUI();
    showSongList();
    GlobalComponent* g = GlobalComponent::s_instance();
    // Moves the top bar down by liuhaiHeight: with y at 600 and a height of 80 it lands at 520.
    // The shift is added to the present position, so running this twice would move the bar twice.
    if (g && g->liuhaiHeight > 0)
        if (GameObject* top = gameObject()->find("top")) {
            Vec3 p = top->transform().localPosition();
            top->transform().setLocalPosition({p.x, p.y - g->liuhaiHeight, p.z});
        }
    // onClickNext reads this as its first test for a next song, with 0 meaning none, and then
    // searches again for the song it really starts.
    nextSongId = ResultRules::nextUnlockedSong(GameData::songDataList(), songId);
    // Caught separately so that a failing banner does not keep the interstitial and the stars from
    // following.
    try {
        AdBannerUtil::show();
    } catch (const std::exception& e) {
        Log::error(std::string("GameResultLayer: banner: ") + e.what());
    }
    showInterstitialOrStars();
}

// The star animation and the song's preview wait for a shown interstitial to close.
void GameResultLayer::showInterstitialOrStars() {
    try {
        bool shown = false;
        // No interstitial after isWatchZhuanPanAd is set, nor when the template turns isShowAd
        // off. Otherwise the play count decides whether one is due.
        if (isShowAd && !isWatchZhuanPanAd) {
            const ConfigData& c = Config::getConfigData();
            if (ResultRules::interstitialDue(GameData::getPlayCount(), c.PlayCount, c.NuPlayCount))
                shown = AdPageUtil::Show("settlement");
        }
        // `shown` is true only if an ad was due and Show reported success. In the other cases the
        // stars and the preview start straight away below.
        if (shown) {
            Ref<GameResultLayer> self(this);
            AdPageUtil::setHiddenListener(gameObject(), [self] {
                // The screen may be gone by the time the ad closes; then neither the stars nor the
                // preview start.
                if (GameResultLayer* me = self.get()) {
                    me->showStarAni();
                    if (MainLayerScript* h = home("showInterstitialOrStars")) h->onClickTryListen(me->songId);
                }
            });
            return;
        }
        showStarAni();
        if (MainLayerScript* h = home("showInterstitialOrStars")) h->onClickTryListen(songId);
    } catch (const std::exception& e) {
        Log::error(std::string("GameResultLayer: interstitial: ") + e.what());
    }
}

void GameResultLayer::showStarAni() {
    // The flag keeps a second call from queueing the same stars again, and a closing screen starts
    // none.
    if (starAniStarted_ || closing_) return;
    starAniStarted_ = true;
    // Stars count from 1 and delays from 0: with star = 2, steps run at 0.2 and 0.9 seconds. The
    // limit of 3 keeps the index inside kStarDelay whatever value `star` holds.
    for (int n = 1; n <= star && n <= 3; ++n) invoke([this, n] { starStep(n); }, kStarDelay[n - 1]);
}

// For n = 2 this works on "top/data/star2": its effect is switched on, and its first child grows
// from the scale set in the template to 1.
void GameResultLayer::starStep(int n) {
    GameObject* slot = gameObject()->find("top/data/star" + std::to_string(n));
    if (!slot) return;
    if (GameObject* fx = slot->find("End_star_annimation")) fx->setActive(true);
    if (slot->childCount() == 0) return;
    GameObject* img = slot->child(0);
    img->setActive(true);
    // The callback captures just the number, so it needs nothing from the screen if the screen
    // closes during the animation.
    Tween::scale(img, 1.0f, kStarScaleSeconds).onComplete([n] {
        if (AudioScript* a = AudioScript::getAudioScript()) a->playSound("star" + std::to_string(n), 1.0f);
    });
}

void GameResultLayer::showSongList() {
    GameObject* content = songListContent.get();
    if (!content) return;
    TemplatePtr demo = Resources::get().loadTemplate(demo_songItem);
    if (!demo) {
        Log::error("GameResultLayer.showSongList: no song item template " + demo_songItem);
        return;
    }
    GameObject* first = nullptr;
    // A row that cannot be created ends the list, and the rows made so far stay. Without a home
    // screen the rows appear but are not filled, since setSongItem belongs to the home screen.
    for (const SongListData& song : RecommendSongEntity::getInstance().getGameResultSongList()) {
        GameObject* item = instantiate(demo, content);
        if (!item) break;
        item->setActive(true);
        if (MainLayerScript* h = home("showSongList"))
            h->setSongItem(LayerManager::Layer::GameResult, item, &song, gameObject());
        if (!first) first = item;
    }
    // An empty list has no row to carry the light sweep.
    if (!first) return;
    GameObject* sweep = instantiate("Prefabs/Effects/UI_liuguang", first);
    if (!sweep) return;
    sweep->transform().setLocalPosition({0, 0, 0});
    // The band runs to the mirror image of its starting x, for instance from -300 to 300, so the
    // template's position sets both ends. Linear easing keeps the speed even, and -1 loops without
    // end.
    if (GameObject* band = sweep->find("band"))
        Tween::localMoveX(band, -band->transform().localPosition().x, kSweepSeconds)
            .setEase(Ease::Linear)
            .setLoops(-1, LoopType::Restart);
    // Kept so the sweep can be switched later; it starts hidden while a reward pop-up is open.
    obj_liuguang = Ref<GameObject>(sweep);
    if (RewardLayer::s_instance()) sweep->setActive(false);
}

// Both numbers are read afresh from the profile, so the call can be repeated at will; it serves
// the first frame and the coin and diamond refreshers.
void GameResultLayer::refreshTopUI() {
    if (Text* t = text_star.get()) t->setText(std::to_string(SongStars::total(GameData::songDataList())));
    if (Text* t = text_jinbi.get()) t->setText(std::to_string(GameData::getGold()));
}

// Reuses the home screen's showroom: the world is switched on, the car in use is set, then camera
// and stand are placed. Each part is skipped if its object is missing, but without the global
// component nothing happens.
void GameResultLayer::showCar() {
    GlobalComponent* g = GlobalComponent::s_instance();
    if (!g) return;
    if (GameObject* w = g->world.get()) w->setActive(true);
    if (MainLayerScript* h = home("showCar")) h->setCar(Consts::CurShopShowTab::Car, GameData::getUsingCar());
    if (GameObject* cam = g->WorldCamera.get()) cam->transform().setLocalPosition(kCarCameraPos);
    if (GameObject* stand = g->carPoint.get()) {
        // Replaces the whole rotation, so the car faces the same way however the stand was turned
        // before.
        stand->transform().setLocalEulerAngles({0, kCarStandYaw, 0});
        if (GameObject* stage = stand->find("car_stage")) stage->setActive(false);
    }
}

// closing_ makes later taps and a late showStarAni do nothing, and unregistering hides the screen
// from s_instance() immediately. onClickMain still reads members after this call, so the object
// must not be freed inside it.
void GameResultLayer::destroy() {
    closing_ = true;
    unregisterInstance(this);
    GameObject::destroy(gameObject());
}

void GameResultLayer::bind(Button* b, void (GameResultLayer::*handler)()) {
    if (!b) return;
    Ref<GameResultLayer> self(this);
    // Clears earlier listeners first, so binding again does not make one tap run a handler twice.
    // This also drops listeners others have put on the button.
    b->removeAllListeners();
    b->addListener([self, handler] {
        if (GameResultLayer* me = self.get()) (me->*handler)();
    });
}

void GameResultLayer::bindButtons() {
    bind(btn_back.get(), &GameResultLayer::onClickMain);
    bind(btn_next.get(), &GameResultLayer::onClickNext);
    bind(btn_addJinBi.get(), &GameResultLayer::onClickAddJinBi);
    bind(btn_bpReward.get(), &GameResultLayer::onClickBPReward);
    bind(btn_getReward.get(), &GameResultLayer::onClickLevelReward);
    // These two members refer to plain objects, so the Button is looked up on them; bind ignores a
    // null result.
    if (GameObject* o = btn_replay.get()) bind(o->getComponent<Button>(), &GameResultLayer::onClickReplay);
    if (GameObject* o = btn_shoucang.get()) bind(o->getComponent<Button>(), &GameResultLayer::onClickShouCang);
}

// The picture ending in 1 means liked and the one ending in 2 not liked. If the atlas or the
// picture is missing, the button keeps what it shows.
void GameResultLayer::setLikeSprite(bool liked) {
    GameObject* o = btn_shoucang.get();
    Image* img = o ? o->getComponent<Image>() : nullptr;
    if (!img) return;
    if (auto atlas = AtlasUtil::getAtlas_main())
        if (auto s = atlas->getSprite(liked ? "sy_ic_3_1" : "sy_ic_3_2")) img->setSprite(s);
}

}  // namespace bw
