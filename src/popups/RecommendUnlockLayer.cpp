/*
 * Offers a locked song or car for a watched video and hands the player on to the won item. open
 * leads to init, which shows the matching picture or closes the pop-up when there is nothing to
 * offer. A watched video comes back through onAdResult and goes to grantSong, which starts the
 * song, or to grantCar, which opens the garage and may wait a moment for its paint tab. Three
 * flags guard the buttons: adPending_ for a video, waitingPaint_ for the garage and closing_ for
 * the end.
 */
#include "popups/RecommendUnlockLayer.h"

#include <exception>

#include "audio/AudioScript.h"
#include "config/CarEntity.h"
#include "config/SongListEntity.h"
#include "frame/Instance.h"
#include "frame/LayerManager.h"
#include "home/MainLayerScript.h"
#include "home/ShopLayerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/PopupArt.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"
#include "services/AdBannerUtil.h"
#include "services/AdVideoUtil.h"
#include "services/AnalyticsUtil.h"
#include "setup/UnlockRules.h"
#include "util/CommonUtil.h"
#include "util/LanguageManager.h"

namespace bw {

namespace {

constexpr int kSong = 1;
constexpr int kCar = 2;

std::string carItemId(int id) { return UnlockRules::itemId(static_cast<int>(MaterialItems::Car), id); }

// The offer's picture and, in its first child text, its name.
void showOffer(Image* img, const std::string& name) {
    if (!img) return;
    GameObject* obj = img->gameObject();
    // awake hid both pictures, so turning this one on leaves just the offered kind visible.
    obj->setActive(true);
    if (obj->childCount() > 0)
        if (Text* t = obj->child(0)->getComponent<Text>()) t->setText(name);
}

// The won car's paints, on the garage's paint tab; false while the garage does not exist.
bool openShopPaintTab() {
    ShopLayerScript* shop = ShopLayerScript::s_instance();
    if (!shop) return false;
    shop->onClickTab(Consts::CurShopShowTab::Paint);
    return true;
}

// Gives an empty string for a song without a table row, so callers need no null check.
std::string songName(int id) {
    const SongListData* row = SongListEntity::getInstance().getDataBySongId(id);
    return row ? row->song_name : std::string();
}

}  // namespace

void RecommendUnlockLayer::describe(Fields<RecommendUnlockLayer>& f) {
    f.ref("text_title", &RecommendUnlockLayer::text_title)
        .ref("img_icon_car", &RecommendUnlockLayer::img_icon_car)
        .ref("img_icon_song", &RecommendUnlockLayer::img_icon_song)
        .ref("btn_ad_get", &RecommendUnlockLayer::btn_ad_get)
        .ref("btn_noThanks", &RecommendUnlockLayer::btn_noThanks);
}

RecommendUnlockLayer* RecommendUnlockLayer::s_instance() { return instanceOf<RecommendUnlockLayer>(); }

GameObject* RecommendUnlockLayer::open(int _type, int _id) {
    return LayerManager::showLayerWith<RecommendUnlockLayer>(LayerManager::Layer::RecommendUnlockLayer, false,
                                                             "RecommendUnlockLayer",
                                                             [&](RecommendUnlockLayer& w) { w.init(_type, _id); });
}

void RecommendUnlockLayer::awake() {
    registerInstance(this);
    for (const Ref<Image>& img : {img_icon_car, img_icon_song})
        if (Image* i = img.get()) i->gameObject()->setActive(false);
    PopupArt::bindClick(btn_ad_get.get(), this, &RecommendUnlockLayer::onClickAdGet);
    PopupArt::bindClick(btn_noThanks.get(), this, &RecommendUnlockLayer::onClickNoThanks);
}

void RecommendUnlockLayer::start() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound("popwnd", 1.0f);
    // Paired with the hide in onDestroy, which covers each way the pop-up can end.
    AdBannerUtil::show();
}

void RecommendUnlockLayer::onDestroy() {
    AdBannerUtil::hide();
    unregisterInstance(this);
}

void RecommendUnlockLayer::init(int _type, int _id) {
    type = _type;
    id = _id;
    try {
        // The key ends in the current date, so a new day starts with a key of its own; a car offer
        // stores 3 under it and a song offer 2.
        const std::string clickToMain = "ClickToMain" + CommonUtil::getCurYearMonthDay();
        bool found = false;
        if (type == kCar) {
            if (Text* t = text_title.get()) t->setText(LanguageManager::getValueByKey("hit_vehicle"));
            const CarData* car = CarEntity::getInstance().getDataById(id);
            // A car needs both its table row and a record in the profile; the row also supplies
            // the name shown below.
            found = car && GameData::getLocalCarData(id);
            if (found) {
                PopupArt::setCarIcon(img_icon_car.get(), id);
                showOffer(img_icon_car.get(), car->name);
                AnalyticsUtil::LogEventWithParam("show_main_hitvehicle", {{"item_id", carItemId(id)}});
                LocalDataScript::setLocalData<int32_t>(clickToMain, 3);
            }
        } else if (type == kSong) {
            if (Text* t = text_title.get()) t->setText(LanguageManager::getValueByKey("hit_song"));
            found = SongListEntity::getInstance().getDataBySongId(id) != nullptr;
            if (found) {
                PopupArt::setSongIcon(img_icon_song.get(), id);
                showOffer(img_icon_song.get(), songName(id));
                AnalyticsUtil::LogEventWithParam("show_main_hitsong", {{"songname", songName(id)}});
                LocalDataScript::setLocalData<int32_t>(clickToMain, 2);
            }
        }
        // Reached for an unknown type too, as neither branch above sets found then.
        if (!found) {
            Log::warn("RecommendUnlockLayer.init: nothing to offer, type=" + std::to_string(type) +
                      " id=" + std::to_string(id));
            remove();
        }
    } catch (const std::exception& e) {
        Log::error("RecommendUnlockLayer.init异常:type=" + std::to_string(type) + " id=" + std::to_string(id) + " " +
                   e.what());
        // Harmless if the pop-up is already on its way out, because remove acts only once.
        remove();
    }
}

void RecommendUnlockLayer::onClickAdGet() {
    if (closing_ || adPending_ || waitingPaint_) return;
    bool car = type == kCar;
    // The click is reported before the video is asked for, so presses that find no video are
    // counted as well.
    if (car)
        AnalyticsUtil::LogEventWithParam("click_main_hitvehicle", {{"item_id", carItemId(id)}});
    else
        AnalyticsUtil::LogEventWithParam("click_main_adhitsong", {{"songname", songName(id)}});
    Ref<RecommendUnlockLayer> self(this);
    bool shown = AdVideoUtil::ShowOrSayNoAd(
        gameObject(), btn_ad_get.get(),
        [self](bool watched) {
            if (RecommendUnlockLayer* me = self.get()) me->onAdResult(watched);
        },
        car ? "car" : "song", "RecommendUnlockLayer");
    // With no video to show, the flag stays clear and both buttons keep working.
    if (!shown) return;
    adPending_ = true;
}

void RecommendUnlockLayer::onAdResult(bool watched) {
    if (!adPending_) return;
    // Cleared before anything is granted, so a second answer to the same video is dropped above;
    // an unwatched video leaves the offer open for another try.
    adPending_ = false;
    if (!watched || closing_) return;
    try {
        if (type == kCar)
            grantCar();
        else
            grantSong();
    } catch (const std::exception& e) {
        Log::error(std::string("RecommendUnlockLayer.onClickAdGet异常:") + e.what());
        remove();
    }
}

void RecommendUnlockLayer::grantCar() {
    // The car is unlocked and made the one in use before the home screen is told, so that the
    // showroom and garage find the new state.
    UnlockRules::unlock(Consts::CurShopShowTab::Car, id);
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_unlock();
    GameData::changeUsingCar(id);
    if (MainLayerScript* home = MainLayerScript::s_instance()) {
        home->setCar(Consts::CurShopShowTab::Car, id);
        home->onClickShop();
    }
    // If the garage is already there after onClickShop, its paint tab opens now and no wait is
    // needed.
    if (openShopPaintTab()) {
        remove();
        return;
    }
    // The garage may open on a later frame; the pop-up waits for it without taking taps.
    for (const Ref<Button>& b : {btn_ad_get, btn_noThanks})
        if (Button* btn = b.get()) btn->interactable = false;
    // The handlers test this flag as well, so a click that reaches them during the wait is still
    // refused.
    waitingPaint_ = true;
    Ref<RecommendUnlockLayer> self(this);
    // Runs after 0.2 seconds; the Ref makes it do nothing if the pop-up has been destroyed
    // meanwhile.
    invoke(
        [self] {
            if (RecommendUnlockLayer* me = self.get()) me->onInvokeShowPaint();
        },
        kShowPaintSeconds);
}

void RecommendUnlockLayer::onInvokeShowPaint() {
    // Acts only for a waiting car and clears the flag, so a repeated call has no effect.
    if (!waitingPaint_ || closing_) return;
    waitingPaint_ = false;
    if (!openShopPaintTab())
        Log::warn("RecommendUnlockLayer: no garage to show the paints of car " + std::to_string(id) + " in");
    // The pop-up closes even without a garage; the car was granted before the wait, so nothing is
    // lost.
    remove();
}

void RecommendUnlockLayer::grantSong() {
    LocalSongData song(id);
    // A stored record replaces the fresh one, so its other fields survive and only isUnlock
    // changes; a song without a record gets a new one.
    if (const LocalSongData* stored = GameData::getLocalSongData(id)) song = *stored;
    song.isUnlock = 1;
    GameData::changeLocalSongData(song);
    if (MainLayerScript* home = MainLayerScript::s_instance()) {
        // The record is saved by now, so the redrawn row can show the song as unlocked.
        home->refreshSongItem(id);
        home->enterGame(id, LayerManager::Layer::RecommendUnlockLayer, 0);
    } else {
        Log::error("RecommendUnlockLayer.onClickAdGet: no home screen to start song " + std::to_string(id));
    }
    remove();
}

void RecommendUnlockLayer::onClickNoThanks() {
    // A video on screen is answered to this pop-up: it stays until the answer is in.
    if (closing_ || adPending_ || waitingPaint_) return;
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
    remove();
}

void RecommendUnlockLayer::onInvokeShowNoThanks() {
    // Skipped once the pop-up is closing, so that a button about to be destroyed gets no fade.
    if (!closing_) PopupArt::revealButton(btn_noThanks.get());
}

bool RecommendUnlockLayer::remove() {
    if (closing_) return false;
    // Set before the destruction, so later calls return false and the button handlers stop at
    // their first test.
    closing_ = true;
    unregisterInstance(this);
    GameObject::destroy(gameObject());
    return true;
}

}  // namespace bw
