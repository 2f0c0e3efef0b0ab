// MainLayerScript: the song list. Song-type tabs, filling the list one row
// at a time behind the touch blocker, song items, locking and unlocking a
// song, the try-listen preview and the recommended song.
#include <exception>

#include "audio/AudioScript.h"
#include "audio/BgmUtil.h"
#include "config/RecommendSongEntity.h"
#include "config/SongListEntity.h"
#include "frame/ToastScript.h"
#include "gameplay/GameLayer.h"
#include "home/HomeKeys.h"
#include "home/HomeSongItem.h"
#include "home/MainLayerScript.h"
#include "home/MyMusicTab.h"
#include "hud/GameLoadLayer.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/ChoiceFirstCarLayer.h"
#include "popups/GoldNotEnoughLayer.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"
#include "result/GameResultLayer.h"
#include "services/AdVideoUtil.h"
#include "services/AnalyticsUtil.h"
#include "util/AtlasUtil.h"
#include "util/LanguageComponent.h"
#include "util/LanguageManager.h"
#include "util/RandomUtil.h"

namespace bw {

namespace {

using Layer = LayerManager::Layer;
using Item = HomeSongItem;

// Channels are 8-bit values divided by 255, since the other colours here use 1 for full strength.
constexpr Color kTabTextOn{155 / 255.0f, 195 / 255.0f, 248 / 255.0f, 1};
constexpr Color kTabTextOff{38 / 255.0f, 68 / 255.0f, 122 / 255.0f, 1};
constexpr Color kNormalWord{38 / 255.0f, 142 / 255.0f, 46 / 255.0f, 1};

void playButtonSound() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
}

void playSound(const std::string& name) {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound(name, 1.0f);
}

// A null item, a child that is not there and a child without a Button all give null, so callers
// can chain lookups without checks of their own.
Button* buttonOf(GameObject* item, const char* child) {
    GameObject* node = item ? item->find(child) : nullptr;
    return node ? node->getComponent<Button>() : nullptr;
}

// Old listeners go first because items are filled more than once: a second setSongItem or
// markSongPlayable on the same item would otherwise leave two listeners, and one tap would run
// both.
void bindClick(GameObject* item, const char* child, std::function<void()> fn) {
    if (Button* b = buttonOf(item, child)) {
        b->removeAllListeners();
        b->addListener(std::move(fn));
    }
}

Text* textOf(GameObject* item, const char* child) {
    GameObject* node = item ? item->find(child) : nullptr;
    return node ? node->getComponent<Text>() : nullptr;
}

void setText(GameObject* item, const char* child, const std::string& text) {
    if (Text* t = textOf(item, child)) t->setText(text);
}

// The row of a liked song, or the record made for it; always stored.
LocalSongData recordOrNew(int song_id) {
    // The result is a copy. A change to it reaches the profile only when the caller passes it to
    // GameData::changeLocalSongData; this function stores nothing itself.
    const LocalSongData* stored = GameData::getLocalSongData(song_id);
    return stored ? *stored : LocalSongData(song_id);
}

// Every live row under a list.
template <class F>
void forEachRow(GameObject* content, F&& fn) {
    // Destroyed rows can still be counted as children for a while, so they are skipped here. That
    // keeps a rebuilt list from finding an old row under the same song id.
    if (!content) return;
    for (int i = 0; i < content->childCount(); ++i)
        if (GameObject* row = content->child(i); !row->isDestroyed()) fn(row);
}

}  // namespace

// --- Song-type tabs ---

void MainLayerScript::showTabSongType(int index) {
    // The array below has four entries and the loop runs up to and including kMyMusicTab, so that
    // constant and the array must be changed together. An index outside the range leaves the tab
    // buttons as they are but still reaches showSongList, which empties the list.
    if (index >= 0 && index <= kMyMusicTab) {
        const Ref<Button>* tabs[] = {&btn_main, &btn_hot, &btn_Favorites, &btn_myMusic};
        // The layer's own atlas is preferred; AtlasUtil is asked only when the field is not set.
        std::shared_ptr<Atlas> main = atlas_main ? atlas_main : AtlasUtil::getAtlas_main();
        std::shared_ptr<Atlas> common = atlas_common ? atlas_common : AtlasUtil::getAtlas_common();
        for (int i = 0; i <= kMyMusicTab; ++i) {
            Button* b = tabs[i]->get();
            if (!b) continue;
            bool on = i == index;
            if (Text* t = textOf(b->gameObject(), "Text")) t->setColor(on ? kTabTextOn : kTabTextOff);
            Image* bg = b->gameObject()->getComponent<Image>();
            std::shared_ptr<Atlas> atlas = on ? main : common;
            // A missing atlas or sprite keeps the old background, while the text colour has
            // already changed.
            if (bg && atlas)
                if (auto s = atlas->getSprite(on ? "sy_bt_4_1" : "kong")) bg->setSprite(s);
        }
    }
    // The player's own songs are no catalogue list: the rows go, and the tab lists the folder in their place.
    MyMusicTab* mine = songPanel ? songPanel->getComponent<MyMusicTab>() : nullptr;
    // The order matters: hide() first, so the tab stops updating rows; then showSongList, which
    // destroys the rows; then show(), which adds its own. Calling show() before showSongList would
    // have the new rows destroyed again.
    if (mine) mine->hide();
    // For the player's own songs this call picks no catalogue rows. It still clears the list and
    // starts the timer, whose first tick finds nothing waiting, lifts the touch blocker and goes
    // on to the preview.
    showSongList(index);
    if (index == kMyMusicTab && songPanel) {
        // Added on the first visit only; later visits find the same component through getComponent
        // above.
        if (!mine) mine = songPanel->addComponent<MyMusicTab>();
        mine->show(songListContent.get());
    }
}

void MainLayerScript::onClickMain() {
    playButtonSound();
    showTabSongType(0);
}

void MainLayerScript::onClickHot() {
    playButtonSound();
    showTabSongType(1);
}

void MainLayerScript::onClickFavorites() {
    playButtonSound();
    showTabSongType(2);
}

void MainLayerScript::onClickMyMusic() {
    playButtonSound();
    showTabSongType(kMyMusicTab);
}

// --- Building the list ---

void MainLayerScript::showSongList(int index) {
    // Index 0 takes the whole catalogue, 1 the hot songs in the order of the hot list, 2 the liked
    // songs in catalogue order. Any other index leaves the selection empty.
    const SongListEntity& songs = SongListEntity::getInstance();
    std::vector<SongListData> chosen;
    if (index == 0) {
        chosen = songs.dataList;
    } else if (index == 1) {
        // A hot id that the catalogue does not know is left out.
        for (int id : RecommendSongEntity::getInstance().getHotList())
            if (const SongListData* row = songs.getDataBySongId(id)) chosen.push_back(*row);
    } else if (index == 2) {
        for (const SongListData& row : songs.dataList)
            if (const LocalSongData* d = GameData::getLocalSongData(row.song_id); d && d->isLike == 1)
                chosen.push_back(row);
    }
    // The old rows go at once, while the new ones come one per timer tick.
    forEachRow(songListContent.get(), [](GameObject* row) { GameObject::destroy(row); });
    list_waitAddSong = std::move(chosen);
    // The blocker stays on until stopFilling, so the player cannot tap in a half-built list.
    if (GameObject* b = blockTouch.get()) b->setActive(true);
    // A fill begun for another tab may still be running. Without this, its timer would go on
    // beside the new one and both would take rows from list_waitAddSong.
    cancelInvoke();
    Ref<MainLayerScript> self(this);
    // Each tick handles one waiting song, and one more tick finds the queue empty and ends the
    // fill. With 3 songs, ticks 1 to 3 add rows and tick 4 calls stopFilling.
    invokeRepeating(
        [self] {
            if (MainLayerScript* me = self.get()) me->onInvoke_addSong();
        },
        kAddSongInterval, kAddSongInterval);
}

// Ends the timer and lifts the blocker together; doing only one would leave touches blocked or
// rows still arriving. Songs left in list_waitAddSong stay there until showSongList replaces them.
void MainLayerScript::stopFilling() {
    cancelInvoke();
    if (GameObject* b = blockTouch.get()) b->setActive(false);
}

void MainLayerScript::onInvoke_addSong() {
    if (!list_waitAddSong.empty()) {
        // Copied before the erase, because a reference to the front element would not survive it.
        // The copy also lives long enough for setSongItem, which receives its address.
        SongListData row = list_waitAddSong.front();
        list_waitAddSong.erase(list_waitAddSong.begin());
        GameObject* item = demo_songItem && songListContent ? instantiate(demo_songItem, songListContent.get())
                                                            : nullptr;
        // The song has already left the queue, so a failed row is skipped and the next tick goes
        // on with the next song instead of trying the same one for ever.
        if (!item) {
            Log::error("MainLayer.onInvoke_addSong: no row made for " + std::to_string(row.song_id));
            return;
        }
        item->setActive(true);
        setSongItem(Layer::MainLayer, item, &row, gameObject());
        return;
    }
    // Comes before the early return below, so the blocker is lifted even when no preview is
    // started.
    stopFilling();
    // No preview starts by itself while a game is loading or running, or while the first car is
    // being chosen.
    if (GameLoadLayer::s_instance() || GameLayer::s_instance() || ChoiceFirstCarLayer::s_instance()) return;
    onClickTryListen(HomeKeys::readTryListenSong());
}

// --- Filling an item ---

void MainLayerScript::setSongItem(Layer layer, GameObject* demo_item, const SongListData* data,
                                  GameObject* reqAdSource) {
    // setRecommendSong passes null here when the catalogue is empty; the item then keeps what it
    // showed.
    if (!data) {
        Log::error("MainLayer.setSongItem : data==null");
        return;
    }
    if (!demo_item) return;
    try {
        const int song_id = data->song_id;
        // The item's name is the key for finding it later: findSongRow and setPreviewButtons
        // compare it with the song id as decimal text. Renaming an item breaks both.
        demo_item->setName(std::to_string(song_id));
        // Null for a song the player has no record of; stars and heart are then left untouched
        // below.
        LocalSongData* record = GameData::getLocalSongData(song_id);
        std::shared_ptr<Atlas> main = atlas_main ? atlas_main : AtlasUtil::getAtlas_main();
        std::shared_ptr<Atlas> icons = atlas_songicon ? atlas_songicon : AtlasUtil::getAtlas_songicon();
        if (Text* t = textOf(demo_item, "name")) {
            t->richText = false;  // catalogue text may come from a download
            t->setText(data->song_name);
        }
        if (Text* t = textOf(demo_item, "singer")) {
            t->richText = false;
            t->setText(data->song_act);
        }
        // Tag 0 means no badge. Any other number picks the sprite by name, so tag 2 shows "tag2".
        Item::show(demo_item, "tag", data->tag != 0);
        if (data->tag != 0) Item::setSprite(demo_item, "tag", main, "tag" + std::to_string(data->tag));
        // Difficulty 2 gives the sprites "difficulty2_1" and "difficulty2_2".
        std::string nandu = "difficulty" + std::to_string(data->difficulty);
        Item::setSprite(demo_item, "nandu1", main, nandu + "_1");
        Item::setSprite(demo_item, "nandu2", main, nandu + "_2");
        static constexpr const char* kWords[] = {"normal", "difficult", "insane"};
        // Difficulties count from 1 and kWords from 0, so difficulty 3 reads kWords[2], "insane".
        // The range check keeps other values from reading outside the array; the label then stays
        // as it was.
        if (data->difficulty >= 1 && data->difficulty <= 3) {
            std::string word = kWords[data->difficulty - 1];
            if (GameObject* label = demo_item->find("nandu2/Text")) {
                if (Text* t = label->getComponent<Text>()) {
                    t->setText(LanguageManager::getValueByKey(word));
                    t->setColor(data->difficulty == 1 ? kNormalWord : Color{1, 1, 1, 1});
                }
                // An existing component is reused, so filling the item again changes its key
                // instead of adding a second one.
                LanguageComponent* lang = label->getComponent<LanguageComponent>();
                if (!lang) lang = label->addComponent<LanguageComponent>();
                lang->key = word;
            }
        }
        Item::setSprite(demo_item, "icon", icons, data->song_icon);
        if (record) Item::setStars(demo_item, *record, main);
        // The buttons keep these listeners for as long as they exist, so each one holds a Ref and
        // checks it at the tap instead of keeping a bare pointer to the layer. Only the song id is
        // captured, not the data pointer, which may belong to a local copy of the caller.
        Ref<MainLayerScript> self(this);
        bindClick(demo_item, "btn_tryListen", [self, song_id] {
            if (MainLayerScript* me = self.get()) me->onClickTryListen(song_id);
        });
        bindClick(demo_item, "btn_tryListenPause", [self, song_id] {
            if (MainLayerScript* me = self.get()) me->onClickTryListenPause(song_id);
        });
        if (record) Item::setHeart(demo_item, record->isLike == 1, main);
        Ref<GameObject> itemRef(demo_item);
        bindClick(demo_item, "btn_aixin", [self, song_id, itemRef] {
            if (MainLayerScript* me = self.get()) me->toggleLike(song_id, itemRef.get());
        });
        // Passing the record on saves a second lookup. The item already has its name by now, which
        // refreshSongItem needs to find the row from inside this call.
        setSongIsUnlock(song_id, layer, reqAdSource, demo_item, record);
    } catch (const std::exception& e) {
        // One bad song is logged and its item stays partly filled, but the exception does not
        // reach the timer callback, so the fill goes on with the next song.
        Log::error(std::string("MainLayer.setSongItem异常：") + e.what());
    }
}

void MainLayerScript::toggleLike(int song_id, GameObject* item) {
    LocalSongData record = recordOrNew(song_id);
    // Read before changeLocalSongData below, which stores the record and would make this true for
    // a new song as well.
    bool existed = GameData::getLocalSongData(song_id) != nullptr;
    // Only a stored record with isLike 1 is switched to 0. A song without a record becomes liked
    // at the first tap, whatever value a new record starts with.
    record.isLike = existed && record.isLike == 1 ? 0 : 1;
    GameData::changeLocalSongData(record);
    // Only the tapped item is redrawn. On the favourites tab, a song that is no longer liked keeps
    // its row until the list is built again.
    Item::setHeart(item, record.isLike == 1, atlas_main ? atlas_main : AtlasUtil::getAtlas_main());
    // Taking a like back is not counted in the analytics event.
    if (record.isLike != 1) return;
    const SongListData* row = SongListEntity::getInstance().getDataBySongId(song_id);
    AnalyticsUtil::LogEventWithParam("click_collect", {{"songname", row ? row->song_name : std::string()}});
}

// --- Lock state and unlocking ---

void MainLayerScript::setSongIsUnlock(int song_id, Layer layer, GameObject* reqAdSource, GameObject* demo,
                                      LocalSongData* localSongData) {
    // Callers may leave out the item and the record. The item is then looked up by id among the
    // home list's rows, and without a match nothing happens.
    if (!demo) demo = findSongRow(song_id);
    if (!demo) return;
    if (!localSongData) localSongData = GameData::getLocalSongData(song_id);
    // All three buttons are hidden first, because the same item can be set again after its lock
    // state changes; the code below then shows only those that apply now.
    for (const char* name : {"btn_play", "btn_buy_ad", "btn_buy_gold"}) Item::show(demo, name, false);
    const SongListEntity& songs = SongListEntity::getInstance();
    // Either a stored unlock or a free song is enough, so free songs need no record to be
    // playable.
    bool playable = (localSongData && localSongData->isUnlock == 1) ||
                    songs.checkUnlockType(song_id, static_cast<int>(Consts::UnlockType::Free)) == 1;
    if (playable) {
        markSongPlayable(song_id, layer, demo);
        return;
    }
    // For the gold type the result is used as the price, for the ad type as a flag. Above 0 means
    // that way of unlocking is offered, and both can be offered at once.
    int price = songs.checkUnlockType(song_id, static_cast<int>(Consts::UnlockType::Gold));
    int adFlag = songs.checkUnlockType(song_id, static_cast<int>(Consts::UnlockType::ad));
    // A locked song cannot be liked. The heart comes back through refreshSongItem once the stored
    // record says unlocked.
    Item::show(demo, "btn_aixin", false);
    Ref<MainLayerScript> self(this);
    Ref<GameObject> item(demo);
    Ref<GameObject> source(reqAdSource);
    if (price > 0) {
        Item::show(demo, "btn_buy_gold", true);
        setText(demo, "btn_buy_gold/Text", std::to_string(price));
        bindClick(demo, "btn_buy_gold", [self, song_id, layer, item] {
            if (MainLayerScript* me = self.get()) me->buySongWithCoins(song_id, layer, item);
        });
    }
    if (adFlag > 0) {
        Item::show(demo, "btn_buy_ad", true);
        bindClick(demo, "btn_buy_ad", [self, song_id, layer, source, item] {
            if (MainLayerScript* me = self.get()) me->unlockSongWithAd(song_id, layer, source, item);
        });
    } else if (price > 0) {
        // With coins as the only way, the coin button takes the place of the hidden ad button. For
        // a price of 500 and an ad flag of 0, only the coin button shows, at the ad button's
        // position.
        GameObject* gold = demo->find("btn_buy_gold");
        GameObject* ad = demo->find("btn_buy_ad");
        if (gold && ad) gold->transform().setLocalPosition(ad->transform().localPosition());
    }
}

// Shows "btn_play" (and not the buy buttons) and binds it to start the song.
void MainLayerScript::markSongPlayable(int song_id, Layer layer, GameObject* item) {
    // Also replaces the play listener, so the song starts with the layer given in the latest call.
    Ref<MainLayerScript> self(this);
    bindClick(item, "btn_play", [self, song_id, layer] {
        playButtonSound();
        if (MainLayerScript* me = self.get()) me->enterGame(song_id, layer, 0);
    });
    Item::show(item, "btn_play", true);
    Item::show(item, "btn_buy_ad", false);
    Item::show(item, "btn_buy_gold", false);
    // Works on the row with this id in the home list, which need not be the item passed in. It
    // reads the stored record, so an unlock must be saved before this method is called.
    refreshSongItem(song_id);
}

void MainLayerScript::buySongWithCoins(int song_id, Layer layer, Ref<GameObject> item) {
    playButtonSound();
    const SongListEntity& songs = SongListEntity::getInstance();
    // The price is read again at the tap, not taken from the moment the row was filled.
    int price = songs.checkUnlockType(song_id, static_cast<int>(Consts::UnlockType::Gold));
    // Having exactly the price is enough: 500 coins buy a song for 500 and leave 0.
    if (GameData::getGold() >= price) {
        LocalSongData record = recordOrNew(song_id);
        record.isUnlock = 1;
        // Saved before markSongPlayable, whose refresh reads the stored record to decide whether
        // the heart shows.
        GameData::changeLocalSongData(record);
        // The row may have gone since it was bound. The purchase and the start of the song go on
        // without it.
        if (GameObject* row = item.get()) markSongPlayable(song_id, layer, row);
        GameData::changeGold(-price, "pay_song");
        enterGame(song_id, layer, 0);
        return;
    }
    ToastScript::show(LanguageManager::getValueByKey("no_gold"));
    playSound("lackmoney");
    // The popup is opened only for a song that an ad can unlock too; otherwise the toast and the
    // sound are the whole answer.
    if (songs.checkUnlockType(song_id, static_cast<int>(Consts::UnlockType::ad)) <= 0) return;
    // The popup is handed the row's ad button, or null when the row is gone.
    GameObject* pop = LayerManager::showLayer(Layer::GoldNotEnoughLayer, true);
    if (GoldNotEnoughLayer* gold = pop ? pop->getComponent<GoldNotEnoughLayer>() : nullptr)
        gold->init(GoldNotEnoughType::Song, song_id, buttonOf(item.get(), "btn_buy_ad"));
}

void MainLayerScript::unlockSongWithAd(int song_id, Layer layer, Ref<GameObject> reqAdSource, Ref<GameObject> item) {
    playButtonSound();
    Ref<MainLayerScript> self(this);
    AdVideoUtil::ShowOrSayNoAd(
        reqAdSource.get(), buttonOf(item.get(), "btn_buy_ad"),
        [self, song_id, layer, item](bool watched) {
            // The answer comes through a callback, so the layer is checked again here. An ad that
            // was not watched changes nothing.
            MainLayerScript* me = self.get();
            if (!me || !watched) return;
            // The record is fetched now, not before the ad, so a change made to it in the meantime
            // is not overwritten by an older copy.
            LocalSongData record = recordOrNew(song_id);
            record.isUnlock = 1;
            GameData::changeLocalSongData(record);
            if (GameObject* row = item.get()) me->markSongPlayable(song_id, layer, row);
            me->enterGame(song_id, layer, 0);
        },
        "song", "homepage");
}

// --- Refreshing a row ---

GameObject* MainLayerScript::findSongRow(int songId) const {
    // forEachRow cannot stop early, so the test on found keeps the first match. Only the home list
    // is searched: the recommended song and the result screen's items are not found here.
    GameObject* found = nullptr;
    std::string name = std::to_string(songId);
    forEachRow(songListContent.get(), [&](GameObject* row) {
        if (!found && row->name() == name) found = row;
    });
    return found;
}

void MainLayerScript::refreshSongItem(int songId) {
    GameObject* row = findSongRow(songId);
    const LocalSongData* record = GameData::getLocalSongData(songId);
    // Nothing is redrawn for a song that is not listed now or has no record yet.
    if (!row || !record) return;
    std::shared_ptr<Atlas> main = atlas_main ? atlas_main : AtlasUtil::getAtlas_main();
    Item::setStars(row, *record, main);
    Item::show(row, "btn_aixin", record->isUnlock != 0);
    // The heart's picture is set only when the heart is shown, so a locked song keeps it hidden.
    if (record->isUnlock != 0) Item::setHeart(row, record->isLike == 1, main);
}

// --- Preview ---

void MainLayerScript::setPreviewButtons(int playingSongId) {
    // An id of 0 or below means that nothing is playing, and each item visited is set to not
    // previewing.
    std::string playing = playingSongId > 0 ? std::to_string(playingSongId) : std::string();
    auto mark = [&](GameObject* row) { Item::setPreviewing(row, !playing.empty() && row->name() == playing); };
    forEachRow(songListContent.get(), mark);
    // The same song can be on the home list, the result screen and the recommended item at once,
    // so all three are marked in one call to stay in step.
    if (GameResultLayer* result = GameResultLayer::s_instance()) forEachRow(result->songListContent.get(), mark);
    if (GameObject* r = recommendSong.get()) mark(r);
}

void MainLayerScript::onClickTryListen(int song_id) {
    BgmUtil* bgm = BgmUtil::s_instance();
    // When the preview cannot start, the saved song id and the buttons stay as they were.
    if (!bgm || !bgm->play(song_id)) return;
    LocalDataScript::setLocalData<int32_t>("tryListenSong", song_id);
    setPreviewButtons(song_id);
}

void MainLayerScript::onClickTryListenPause(int song_id) {
    if (BgmUtil* bgm = BgmUtil::s_instance()) bgm->pause();
    // Clears the mark on whichever song had it. The saved "tryListenSong" id is not changed by a
    // pause.
    setPreviewButtons(0);
}

// --- Recommended song ---

void MainLayerScript::setRecommendSong() {
    const SongListEntity& songs = SongListEntity::getInstance();
    int songId = RecommendSongEntity::getInstance().getMainRecommendSong();
    const SongListData* row = songs.getDataBySongId(songId);
    // The recommended id may not be in the catalogue. A random song then stands in for it, or none
    // when the catalogue is empty.
    if (!row) {
        Log::error("MainLayer.setRecommendSong异常:找不到" + std::to_string(songId));
        int count = static_cast<int>(songs.dataList.size());
        // With 10 songs the draw is asked for 0 to 9. The range check after it falls back to the
        // first song, so the index stays valid whatever the draw returns.
        int pick = count > 0 ? RandomUtil::getRandom(0, count - 1, 0) : -1;
        if (pick >= 0 && pick < count)
            row = &songs.dataList[static_cast<size_t>(pick)];
        else if (count > 0)
            row = &songs.dataList.front();
    }
    // The recommended item is filled like a list row and gets the song id as its name too, which
    // is how setPreviewButtons recognises it.
    setSongItem(Layer::MainLayer, recommendSong.get(), row, gameObject());
}

}  // namespace bw
