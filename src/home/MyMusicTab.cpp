/*
 * Lists the player's own songs in the home song list and keeps each row in step with the making of
 * its song. Showing the tab refreshes the library, then builds a header and one row per song; from
 * then on each frame asks the library which songs have news and redraws just their rows. Rows are
 * tied to songs only by their name, the song id as text, so both kinds of refresh depend on it.
 * Hiding the tab only stops this polling; the caller must clear the old rows before the tab is
 * shown again.
 */
#include "home/MyMusicTab.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "audio/AudioScript.h"
#include "home/MainLayerScript.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "util/AtlasUtil.h"
#include "util/LanguageManager.h"

namespace bw {
namespace {

constexpr Color kStateWaiting{185 / 255.0f, 179 / 255.0f, 230 / 255.0f, 1};
constexpr Color kStateReady{120 / 255.0f, 226 / 255.0f, 130 / 255.0f, 1};
constexpr Color kStateRefused{255 / 255.0f, 140 / 255.0f, 140 / 255.0f, 1};
constexpr Color kTabTextOn{155 / 255.0f, 195 / 255.0f, 248 / 255.0f, 1};
constexpr Color kTabTextOff{38 / 255.0f, 68 / 255.0f, 122 / 255.0f, 1};

Text* textAt(GameObject* root, const char* path) {
    GameObject* o = root ? root->find(path) : nullptr;
    return o ? o->getComponent<Text>() : nullptr;
}

void setText(GameObject* root, const char* path, const std::string& s) {
    if (Text* t = textAt(root, path)) {
        t->richText = false;  // names come from the player's files
        t->setText(s);
    }
}

void bindClick(GameObject* root, const char* path, std::function<void()> fn) {
    GameObject* o = root ? root->find(path) : nullptr;
    if (Button* b = o ? o->getComponent<Button>() : nullptr) {
        // Replaces the listeners instead of adding one, so binding again cannot make a tap run
        // twice.
        b->removeAllListeners();
        b->addListener(std::move(fn));
    }
}

void playButtonSound() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
}

}  // namespace

std::string MyMusicTab::stateText(const OwnSong& song) {
    switch (song.state) {
        case OwnSong::State::Waiting: return LanguageManager::getValueByKey("mymusic_waiting");
        case OwnSong::State::Analysing:
            // Rounded down, so 0.999 shows as 99% and 100% appears only when progress reaches 1.
            return LanguageManager::getValueByKey("mymusic_analysing") + " " +
                   std::to_string(static_cast<int>(std::floor(song.progress * 100))) + "%";
        case OwnSong::State::Ready: return LanguageManager::getValueByKey("mymusic_ready");
        // The reason differs from song to song, so the song itself carries the text key.
        case OwnSong::State::Refused: return LanguageManager::getValueByKey(song.reasonKey);
    }
    return "";
}

void MyMusicTab::show(GameObject* content) {
    content_ = Ref<GameObject>(content);
    shown_ = true;
    // Must come before build(), which lists whatever the library holds at that moment.
    MyMusicLibrary::get().refresh();
    build();
}

// The rows and content_ stay as they are. News missed while hidden is not lost to the player, as
// the next show() builds each row from the song's current state.
void MyMusicTab::hide() { shown_ = false; }

void MyMusicTab::update(float) {
    if (!shown_) return;
    // Only the rows the worker had news of: a long list is not redrawn for one song's progress.
    GameObject* content = content_.get();
    for (int id : MyMusicLibrary::get().update()) {
        const OwnSong* song = MyMusicLibrary::get().find(id);
        // An id can be reported for a song the library no longer finds, and the list object may be
        // gone; both are skipped.
        if (!song || !content) continue;
        // A list built again this frame still holds its old rows, destroyed, under the same names.
        const std::string name = std::to_string(id);
        for (int i = 0; i < content->childCount(); ++i)
            if (GameObject* row = content->child(i); !row->isDestroyed() && row->name() == name) fillRow(row, *song);
    }
}

void MyMusicTab::build() {
    GameObject* content = content_.get();
    if (!content) return;
    Resources& res = Resources::get();
    TemplatePtr headerTpl = res.loadTemplate(kHeaderTemplate);
    TemplatePtr itemTpl = res.loadTemplate(kItemTemplate);
    // Both templates are checked before either is used, so a missing one leaves the list empty
    // instead of showing a header without songs.
    if (!headerTpl || !itemTpl) {
        Log::error("MyMusicTab: the templates of the list are missing");
        return;
    }
    if (GameObject* header = instantiate(headerTpl, content)) {
        header->setName(kHeaderName);
        // Difficulties count from 1, so the template's buttons must be named "btn_d1", "btn_d2"
        // and so on. A name that is not found is left unbound.
        for (int d = 1; d <= OwnSongMaker::kDifficulties; ++d) {
            const std::string name = "btn_d" + std::to_string(d);
            Ref<MyMusicTab> self(this);
            bindClick(header, name.c_str(), [self, d] {
                if (MyMusicTab* me = self.get()) me->onClickDifficulty(d);
            });
        }
        refreshHeader(header);
    }
    for (const OwnSong& song : MyMusicLibrary::get().songs()) {
        GameObject* row = instantiate(itemTpl, content);
        if (!row) continue;
        row->setName(std::to_string(song.songId));
        row->setActive(true);
        // The listener keeps the id, not the song: the reference belongs to the library's list,
        // which may have changed by the time of the tap.
        const int id = song.songId;
        Ref<MyMusicTab> self(this);
        bindClick(row, "btn_play", [self, id] {
            if (MyMusicTab* me = self.get()) me->onClickPlay(id);
        });
        // Title and artist are written once here; fillRow handles only what changes while a song
        // is being made.
        setText(row, "name", song.file.title);
        setText(row, "singer", song.file.artist);
        fillRow(row, song);
    }
}

void MyMusicTab::refreshHeader(GameObject* header) {
    const MyMusicLibrary& lib = MyMusicLibrary::get();
    std::string folder = MyMusicLibrary::get().folder();
    // With no songs, the message goes on a line above the folder's path, so the player still sees
    // where the files belong.
    if (lib.songs().empty()) folder = LanguageManager::getValueByKey("mymusic_empty") + "\n" + folder;
    setText(header, "folder", folder);
    const int chosen = MyMusicLibrary::difficulty();
    std::shared_ptr<Atlas> main = AtlasUtil::getAtlas_main();
    std::shared_ptr<Atlas> common = AtlasUtil::getAtlas_common();
    for (int d = 1; d <= OwnSongMaker::kDifficulties; ++d) {
        GameObject* b = header->find("btn_d" + std::to_string(d));
        if (!b) continue;
        // One choice holds for the whole library, so exactly the button whose number matches it is
        // drawn as chosen.
        const bool on = d == chosen;
        if (Text* t = textAt(b, "Text")) t->setColor(on ? kTabTextOn : kTabTextOff);
        std::shared_ptr<Atlas> atlas = on ? main : common;
        if (Image* bg = b->getComponent<Image>(); bg && atlas)
            if (auto s = atlas->getSprite(on ? "sy_bt_4_1" : "kong")) bg->setSprite(s);
    }
}

void MyMusicTab::fillRow(GameObject* row, const OwnSong& song) {
    if (Text* t = textAt(row, "state")) {
        t->richText = false;
        t->setText(stateText(song));
        t->setColor(song.state == OwnSong::State::Ready     ? kStateReady
                    : song.state == OwnSong::State::Refused ? kStateRefused
                                                            : kStateWaiting);
    }
    // The bar shows only during analysis, and its width follows progress: 0.5 gives 155 of 310.
    // Clamping keeps a value such as 1.2 at the full 310, and the height is left alone.
    if (GameObject* bar = row->find("progress_bg")) {
        bar->setActive(song.state == OwnSong::State::Analysing);
        if (GameObject* front = bar->find("progress_front"))
            if (Rect* r = front->getComponent<Rect>())
                r->size = {kBarWidth * std::clamp(song.progress, 0.0f, 1.0f), r->size.y};
    }
    // Play is offered only on a ready song; onClickPlay checks the state again at the tap.
    if (GameObject* play = row->find("btn_play")) play->setActive(song.state == OwnSong::State::Ready);
}

void MyMusicTab::refreshRows() {
    GameObject* content = content_.get();
    if (!content) return;
    // Rows are named after their song ids; a folder of many songs is refreshed in one pass.
    std::unordered_map<std::string, const OwnSong*> byName;
    // The map points into the library's own songs, so it must not be kept beyond this pass.
    for (const OwnSong& song : MyMusicLibrary::get().songs()) byName[std::to_string(song.songId)] = &song;
    for (int i = 0; i < content->childCount(); ++i) {
        GameObject* row = content->child(i);
        if (row->isDestroyed()) continue;
        // The header sits among the rows but is told apart by its name, which cannot equal a
        // number.
        if (row->name() == kHeaderName) {
            refreshHeader(row);
        } else if (auto it = byName.find(row->name()); it != byName.end()) {
            fillRow(row, *it->second);
        }
    }
}

void MyMusicTab::onClickPlay(int songId) {
    playButtonSound();
    const OwnSong* song = MyMusicLibrary::get().find(songId);
    MainLayerScript* home = MainLayerScript::s_instance();
    // The song may have changed or gone since its row was drawn, so the state is read afresh. A
    // tap that fails this check only makes the sound.
    if (!song || song->state != OwnSong::State::Ready || !home) return;
    home->enterGame(songId, LayerManager::Layer::MainLayer, 0);
}

void MyMusicTab::onClickDifficulty(int difficulty) {
    playButtonSound();
    // Set before the refresh, since the header reads the chosen difficulty back from the library
    // and the rows show the songs' states after the change.
    MyMusicLibrary::get().setDifficulty(difficulty);
    refreshRows();
}

}  // namespace bw
