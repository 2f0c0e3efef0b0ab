// The two daily pass songs: drawn from the unlocked songs, the second only
// once the first is played, both kept under today's date.
#include <vector>

#include "config/SongListEntity.h"
#include "pass/PassTicketLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"
#include "rules/PassSongRecord.h"
#include "util/AtlasUtil.h"
#include "util/CommonUtil.h"
#include "util/GarageItemArt.h"
#include "util/LanguageManager.h"
#include "util/RandomUtil.h"

namespace bw {

namespace {

// Today's record of `slot`; a text that is no record counts as none drawn yet.
std::optional<PassSongRecord> readRecord(int slot, std::string& text) {
    // The raw text goes out through the parameter even when it cannot be parsed; the caller has to
    // clear it in that case.
    text = LocalDataScript::getLocalData<std::string>(PassTicketLayer::passSongKey(slot), "");
    if (text.empty()) return std::nullopt;
    auto r = PassSongRecord::parse(text);
    if (!r)
        Log::error("PassTicketLayer.refreshPassSongs: unreadable record " + PassTicketLayer::passSongKey(slot) + "=" +
                   text);
    return r;
}

// Draws a song for `slot` and stores it unplayed.
int drawRecord(int slot, int beforeSongId, std::string& text) {
    PassSongRecord r;
    // The id drawn is stored at once, so later refreshes on the same day read the same song back
    // instead of drawing again.
    r.songId = PassTicketLayer::getCanPlaySongId(beforeSongId);
    text = r.toText();
    LocalDataScript::setLocalData<std::string>(PassTicketLayer::passSongKey(slot), text);
    return r.songId;
}

// If the node, the song, the atlas or the sprite is missing, the image keeps the picture it
// already has.
void setSongIcon(GameObject* root, const char* path, int songId) {
    GameObject* node = root ? root->find(path) : nullptr;
    Image* img = node ? node->getComponent<Image>() : nullptr;
    const SongListData* song = SongListEntity::getInstance().getDataBySongId(songId);
    if (!img || !song) return;
    auto atlas = AtlasUtil::getAtlas_songicon();
    if (auto s = atlas ? atlas->getSprite(song->song_icon) : nullptr) img->setSprite(s);
}

}  // namespace

// The date is part of the key, so a new day finds no records and both songs are drawn afresh.
// Slots are numbered 1 and 2.
std::string PassTicketLayer::passSongKey(int slot) {
    return CommonUtil::getCurYearMonthDay() + "PassTicketSong" + std::to_string(slot);
}

int PassTicketLayer::getCanPlaySongId(int beforeSongId) {
    std::vector<int> ids;
    const SongListEntity& catalogue = SongListEntity::getInstance();
    for (const LocalSongData& d : GameData::songDataList())
        // A record the catalogue no longer lists cannot be played, so it is never drawn.
        if (d.isUnlock == 1 && d.id != beforeSongId && catalogue.getDataBySongId(d.id)) ids.push_back(d.id);
    // Nothing left to draw gives 0. That happens for the second song when the first is the only
    // one unlocked, since beforeSongId is left out.
    if (ids.empty()) return 0;
    return ids[static_cast<size_t>(RandomUtil::getRandom(0, static_cast<int>(ids.size()) - 1, 0))];
}

void PassTicketLayer::refreshPassSongs() {
    // Noted before the records are read. passSongKey asks for the date again on its own, so if
    // midnight falls in between, shownDay_ still holds the earlier day.
    shownDay_ = CommonUtil::getCurYearMonthDay();
    if (GameObject* o = curPlaySongInfo.get()) o->setActive(true);
    if (GameObject* o = twoSong.get()) o->setActive(false);
    auto first = readRecord(1, passTicketSong1);
    auto second = readRecord(2, passTicketSong2);
    // readRecord leaves an unreadable text in place; clearing it keeps these members either empty
    // or a valid record. drawRecord below fills in the one it draws.
    if (!first) passTicketSong1.clear();
    if (!second) passTicketSong2.clear();
    std::string label = LanguageManager::getValueByKey("daily_event");
    int played = 0;
    firstSongId = first ? first->songId : 0;
    secondSongId = second ? second->songId : 0;
    // The branches go through the day in order: draw the first song, wait until it is played, draw
    // the second, wait again, then show both. The second is drawn only on a refresh that finds the
    // first played, and the count shown goes 0/2, 1/2, 2/2.
    if (!first) {
        firstSongId = drawRecord(1, 0, passTicketSong1);
        showCurPlaySongInfo(firstSongId);
    } else if (!first->played) {
        showCurPlaySongInfo(firstSongId);
    } else if (!second) {
        played = 1;
        secondSongId = drawRecord(2, firstSongId, passTicketSong2);
        showCurPlaySongInfo(secondSongId);
    } else if (!second->played) {
        played = 1;
        showCurPlaySongInfo(secondSongId);
    } else {
        played = 2;
        if (GameObject* o = curPlaySongInfo.get()) o->setActive(false);
        if (GameObject* o = twoSong.get()) {
            o->setActive(true);
            // The first value is widened before the addition, so the sum is made in long long:
            // 1500000000 twice gives 3000000000, which a 32-bit int cannot hold.
            long long earned = static_cast<long long>(first->exp) + second->exp;
            if (GameObject* s = o->find("score"))
                if (Text* t = s->getComponent<Text>())
                    t->setText(std::to_string(earned) + " " + LanguageManager::getValueByKey("earned"));
            setSongIcon(o, "icon1", firstSongId);
            setSongIcon(o, "icon2", secondSongId);
        }
    }
    if (Text* t = text_playCount.get()) t->setText(label + " " + std::to_string(played) + "/2");
}

void PassTicketLayer::showCurPlaySongInfo(int id) {
    // Set before any node is looked up, so songId is right even when the view is missing or the
    // catalogue does not know the id.
    songId = id;
    GameObject* info = curPlaySongInfo.get();
    GameObject* root = info ? info->find("songInfo/info") : nullptr;
    if (!root) return;
    // Blanks the name, so that the song shown before does not stay on screen under another id.
    if (!SongListEntity::getInstance().getDataBySongId(id)) {
        if (GameObject* n = root->find("name"))
            if (Text* t = n->getComponent<Text>()) t->setText("");
        return;
    }
    GarageItemArt::fillSong(root, id);
}

}  // namespace bw
