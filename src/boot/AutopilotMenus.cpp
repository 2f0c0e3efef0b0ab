// The autopilot between runs: it answers the pop-ups and screens around a run
// the way a player would, through taps on their buttons, so whole sessions
// (first start, gifts, settlements, the next song) can be played unattended.
#include <cstdlib>
#include <functional>
#include <string>

#include "boot/Autopilot.h"
#include "config/StickerEntity.h"
#include "config/UnlockString.h"
#include "frame/Game.h"
#include "frame/Loading.h"
#include "gameplay/GameLayer.h"
#include "home/MainLayerScript.h"
#include "home/ShopLayerScript.h"
#include "hud/GameLoadLayer.h"
#include "pass/PassTicketLayer.h"
#include "pass/RankLayer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "popups/ChoiceFirstCarLayer.h"
#include "popups/GetWealthLayer.h"
#include "popups/GoldNotEnoughLayer.h"
#include "popups/RecommendUnlockLayer.h"
#include "popups/RewardLayer.h"
#include "popups/ShowRewardLayer.h"
#include "profile/GameData.h"
#include "result/GameResultLayer.h"
#include "settings/LanguageLayer.h"
#include "settings/ReviewLayer.h"
#include "settings/SetLayerScript.h"
#include "util/GarageList.h"
#include "util/LanguageComponent.h"

namespace bw {

namespace {
constexpr double kReadSettlement = 2.5;  // the settlement's stars take two seconds to pop in

// The first active object of that name under `root`, depth first.
GameObject* findActive(GameObject* root, const std::string& name) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    if (root->name() == name) return root;
    for (auto& child : root->children())
        if (GameObject* hit = findActive(child.get(), name)) return hit;
    return nullptr;
}

// A song item's play button that lies inside the list's visible window.
GameObject* visiblePlayButton(GameObject* content, int skip) {
    if (!content || !content->activeInHierarchy()) return nullptr;
    GameObject* window = content->parent();
    Rect* view = window ? window->getComponent<Rect>() : nullptr;
    std::vector<GameObject*> seen;
    for (auto& item : content->children()) {
        GameObject* play = item->find("btn_play");
        if (!play || !play->activeInHierarchy()) continue;
        if (view && !view->contains(Rect::centerOf(play))) continue;
        seen.push_back(play);
    }
    if (seen.empty()) return nullptr;
    return seen[static_cast<size_t>(skip) % seen.size()];
}

GameObject* usable(Button* b) {
    if (!b || !b->interactable || !b->gameObject()->activeInHierarchy()) return nullptr;
    return b->gameObject();
}

// One walk through the garage a game: every tab looked at, then a sticker
// the coins cover bought and put on the car in use. Each step waits for what
// the last tap shows, then taps once.
struct ShopVisit {
    enum Step { NotYet, OpenShop, OpenPaints, OpenWheels, OpenStickers, PickSticker, Buy, Equip, Leave, Closing, Done };
    Step step = NotYet;
    int sticker = -1;
    double since = 0;
};
constexpr double kShopStepSeconds = 5;  // a step that shows nothing new by then ends the visit

int stickerPrice(int id) {
    const StickerData* row = StickerEntity::getInstance().getDataById(id);
    return row ? UnlockString::field(row->unlocktype, static_cast<int>(Consts::UnlockType::Gold)) : 0;
}

bool canBuySticker(int id) {
    int price = stickerPrice(id);
    return price > 0 && price <= GameData::getGold() && !GameData::isUnlockSticker(id);
}

bool anyStickerToBuy() {
    for (const StickerData& row : StickerEntity::getInstance().dataList)
        if (canBuySticker(row.id)) return true;
    return false;
}

// A sticker on the list's visible stretch that the coins cover, or -1.
int visibleStickerToBuy(GameObject* panel, GameObject* content) {
    Rect* view = panel ? panel->getComponent<Rect>() : nullptr;
    if (!view) return -1;
    for (GameObject* item : GarageList::liveItems(content)) {
        int id = std::atoi(item->name().c_str());
        if (canBuySticker(id) && view->contains(Rect::centerOf(item))) return id;
    }
    return -1;
}

GameObject* shown(GameObject* o) { return o && o->activeInHierarchy() ? o : nullptr; }

GameObject* areaChild(ShopLayerScript& shop, const char* name) {
    GameObject* area = shop.unlockType.get();
    return shown(area ? area->find(name) : nullptr);
}

template <class C>
GameObject* node(const Ref<C>& c) {
    return c ? c->gameObject() : nullptr;
}

// The next tap of the visit and the step it leads to; no tap while the screen
// does not yet show what the step waits for.
struct ShopMove {
    GameObject* tap = nullptr;
    ShopVisit::Step next = ShopVisit::Done;
};

ShopMove nextShopMove(MainLayerScript& home, ShopVisit& v, double now) {
    using Tab = Consts::CurShopShowTab;
    using S = ShopVisit;
    ShopLayerScript* shop = ShopLayerScript::s_instance();
    bool open = shop && shop->gameObject()->activeInHierarchy();
    ShopMove leave{node(home.btn_songList), S::Closing};
    if (v.step == S::Closing) {
        if (!open) v.step = S::Done;
        return {};
    }
    if (now - v.since > kShopStepSeconds) return leave;
    if (v.step == S::OpenShop) return {node(home.btn_shop), S::OpenPaints};
    if (!open) return {};
    switch (v.step) {
        case S::OpenPaints:
            if (shop->curShowTab == Tab::Car) return {node(shop->btn_paint), S::OpenWheels};
            break;
        case S::OpenWheels:
            if (shop->curShowTab == Tab::Paint) return {node(shop->btn_wheel), S::OpenStickers};
            break;
        case S::OpenStickers:
            if (shop->curShowTab == Tab::Wheel) return {node(shop->btn_sticker), S::PickSticker};
            break;
        case S::PickSticker: {
            if (shop->curShowTab != Tab::Sticker) break;
            GameObject* content = shop->contentOf(Tab::Sticker);
            v.sticker = visibleStickerToBuy(shop->panelOf(Tab::Sticker), content);
            if (v.sticker < 0) return leave;
            return {content->find(std::to_string(v.sticker)), S::Buy};
        }
        case S::Buy: {
            GameObject* item = shop->contentOf(Tab::Sticker)->find(std::to_string(v.sticker));
            if (shown(item ? item->find("choice") : nullptr)) return {areaChild(*shop, "btn_jinbi"), S::Equip};
            break;
        }
        case S::Equip: return {areaChild(*shop, "btn_equip"), S::Leave};
        case S::Leave:
            if (areaChild(*shop, "btn_equiped")) return leave;
            break;
        default: break;
    }
    return {};
}
// With --autoplay-language: before the first song, the language is changed
// through the settings tab and the language list, as a player would, then the
// home screen's labels are logged so a run can be checked for what it shows.
struct LanguageVisit {
    enum Step { NotYet, OpenSettings, OpenList, Pick, CloseList, Back, Report, Done };
    Step step = NotYet;
    double since = 0;
};

struct LanguageMove {
    GameObject* tap = nullptr;
    LanguageVisit::Step next = LanguageVisit::Done;
};

LanguageMove nextLanguageMove(MainLayerScript& home, const LanguageVisit& v, const std::string& code) {
    using S = LanguageVisit;
    SetLayerScript* settings = SetLayerScript::s_instance();
    LanguageLayer* list = LanguageLayer::s_instance();
    switch (v.step) {
        case S::OpenSettings: return {node(home.btn_set), S::OpenList};
        case S::OpenList:
            if (settings && settings->gameObject()->activeInHierarchy()) return {node(settings->btn_language), S::Pick};
            break;
        case S::Pick:
            if (GameObject* row = list && list->content ? list->content->find(code) : nullptr)
                return {shown(row->find("btn")), S::CloseList};
            break;
        case S::CloseList:
            if (list && GameData::getLanguage() == code) return {node(list->btn_close), S::Back};
            break;
        case S::Back:
            if (!list) return {node(home.btn_songList), S::Report};
            break;
        default: break;
    }
    return {};
}

// Every visible text of the home screen: localised ones with their key, the others as they are.
void logHomeLabels(GameObject* root) {
    if (!root || !root->activeInHierarchy()) return;
    if (Text* t = root->getComponent<Text>(); t && !t->text().empty()) {
        LanguageComponent* lc = root->getComponent<LanguageComponent>();
        if (lc)
            Log::info("autopilot label: " + lc->key + " = " + t->text());
        else
            Log::info("autopilot text: " + t->text());
    }
    for (auto& child : root->children()) logHomeLabels(child.get());
}
// One step of the language change; false once it is over (or was never asked for).
bool changeLanguage(MainLayerScript& home, double now, const std::function<bool(GameObject*)>& tap) {
    const std::string& code = Game::current().options().autoplayLanguage;
    LanguageVisit& v = gameState<LanguageVisit>();
    if (code.empty() || v.step == LanguageVisit::Done) return false;
    if (v.step == LanguageVisit::NotYet) {
        v.step = LanguageVisit::OpenSettings;
        v.since = now;
    }
    if (v.step == LanguageVisit::Report) {
        GameObject* songs = home.songPanel.get();
        if (!songs || !songs->activeInHierarchy()) return true;
        Log::info("autopilot: language " + GameData::getLanguage() + " chosen in the settings");
        logHomeLabels(home.gameObject());
        v.step = LanguageVisit::Done;
        return false;
    }
    if (now - v.since > kShopStepSeconds) {
        Log::warn("autopilot: the language change stopped at step " + std::to_string(v.step) + "; playing on");
        if (LanguageLayer* list = LanguageLayer::s_instance()) list->onClickClose();
        tap(node(home.btn_songList));
        v.step = LanguageVisit::Done;
        return true;
    }
    LanguageMove move = nextLanguageMove(home, v, code);
    if (tap(move.tap)) {
        v.step = move.next;
        v.since = now;
    }
    return true;
}

// With --autoplay-rename: after the first run of the session, the leaderboard is
// opened from the battle-pass tab, the own row it shows is logged, and the name
// field is cleared and typed into through the keyboard path, then confirmed
// with Enter, as a player renames; then play goes on from the song list.
struct LeaderboardVisit {
    enum Step { NotYet, OpenPass, OpenBoard, AwaitList, Focus, Type, Confirm, Close, Back, Done };
    Step step = NotYet;
    bool afterRun = false;  // a run of this session has reached its settlement
    double since = 0;
};

bool coverUp() {
    Loading* cover = Loading::s_instance();
    return cover && cover->gameObject()->activeInHierarchy();
}

std::string textAt(GameObject* root, const char* name) {
    GameObject* o = root ? root->find(name) : nullptr;
    Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text() : std::string();
}

// The own-row panel as the player reads it.
void logOwnRow(RankLayer& board) {
    GameObject* panel = board.trans_my_rank.get();
    std::string place = textAt(panel, "index");
    for (char& c : place)
        if (c == '\n') c = ' ';
    Log::info("autopilot: the leaderboard shows the player at " + place + " with " + textAt(panel, "score") + " of " +
              std::to_string(board.rankList.size()) + " rows");
}

// Keys typed on a keyboard go to the focused field; false without one.
bool typeOver(InputField& field, const std::string& name) {
    UiSystem* ui = UiSystem::current();
    if (!ui || ui->focusedField() != &field) return false;
    for (size_t n = Utf8::decode(field.text()).size(); n > 0; --n) ui->pressKey(UiSystem::Key::Backspace);
    ui->typeText(name);
    return true;
}

// Moves that do not tap: typing, waiting. Answers the step reached.
LeaderboardVisit::Step typeMove(RankLayer& board, LeaderboardVisit::Step step, const std::string& name) {
    using S = LeaderboardVisit;
    InputField* field = board.input_name.get();
    if (!field) return step;
    if (step == S::Type && typeOver(*field, name)) return S::Confirm;
    if (step == S::Confirm && field->text() == name && field->isFocused()) {
        UiSystem::current()->pressKey(UiSystem::Key::Enter);
        return S::Close;
    }
    return step;
}

struct LeaderboardMove {
    GameObject* tap = nullptr;
    LeaderboardVisit::Step next = LeaderboardVisit::Done;
};

LeaderboardMove nextLeaderboardTap(MainLayerScript& home, LeaderboardVisit::Step step) {
    using S = LeaderboardVisit;
    PassTicketLayer* pass = PassTicketLayer::s_instance();
    RankLayer* board = RankLayer::s_instance();
    switch (step) {
        case S::OpenPass: return {node(home.btn_passTicket), S::OpenBoard};
        case S::OpenBoard:
            if (pass && pass->gameObject()->activeInHierarchy()) return {usable(pass->btn_rank.get()), S::AwaitList};
            break;
        case S::AwaitList:
            if (board && !board->rankList.empty() && !coverUp()) return {node(board->input_name), S::Focus};
            break;
        case S::Close: {
            InputField* field = board ? board->input_name.get() : nullptr;
            if (field && !field->isFocused() && !coverUp()) return {node(board->btn_close), S::Back};
            break;
        }
        case S::Back:
            if (!board) return {node(home.btn_songList), S::Done};
            break;
        default: break;
    }
    return {};
}

bool renameDue() {
    return !Game::current().options().autoplayRename.empty() &&
           gameState<LeaderboardVisit>().step != LeaderboardVisit::Done;
}

// One step of the rename; false once it is over (or was never asked for).
bool renameOnLeaderboard(MainLayerScript& home, double now, const std::function<bool(GameObject*)>& tap) {
    const std::string& name = Game::current().options().autoplayRename;
    LeaderboardVisit& v = gameState<LeaderboardVisit>();
    if (!renameDue() || !v.afterRun) return false;
    if (v.step == LeaderboardVisit::NotYet) {
        v.step = LeaderboardVisit::OpenPass;
        v.since = now;
    }
    RankLayer* board = RankLayer::s_instance();
    if (now - v.since > kShopStepSeconds) {
        Log::warn("autopilot: the leaderboard rename stopped at step " + std::to_string(v.step) + "; playing on");
        if (board) board->onClickClose();
        tap(node(home.btn_songList));
        v.step = LeaderboardVisit::Done;
        return true;
    }
    if (board && v.step == LeaderboardVisit::Focus) {
        // The tap is in; the field takes the focus once the press is released over it.
        if (InputField* field = board->input_name.get(); field && field->isFocused()) v.step = LeaderboardVisit::Type;
    }
    if (board && (v.step == LeaderboardVisit::Type || v.step == LeaderboardVisit::Confirm)) {
        LeaderboardVisit::Step next = typeMove(*board, v.step, name);
        if (next != v.step) {
            v.step = next;
            v.since = now;
        }
        return true;
    }
    LeaderboardMove move = nextLeaderboardTap(home, v.step);
    if (tap(move.tap)) {
        if (move.next == LeaderboardVisit::Focus && board) logOwnRow(*board);
        if (move.next == LeaderboardVisit::Done) Log::info("autopilot: leaderboard name " + name + " sent");
        v.step = move.next;
        v.since = now;
    }
    return true;
}

}  // namespace

bool Autopilot::tapButton(Engine& engine, Button* button) { return tapNode(engine, usable(button)); }

bool Autopilot::lookedAt(const void* screen, double seconds) {
    if (screen != focus_) {
        focus_ = screen;
        focusSince_ = now();
    }
    return now() - focusSince_ >= seconds;
}

bool Autopilot::playMenus(Engine& engine) {
    bool keen = mode_ != Mode::Taps;
    if (ChoiceFirstCarLayer* choice = ChoiceFirstCarLayer::s_instance()) {
        if (lookedAt(choice, kHumanDelay)) tapButton(engine, choice->btn_left.get());
        return true;
    }
    if (RewardLayer* gift = RewardLayer::s_instance()) {
        // A free gift is always taken; a car offered for a video is watched for by the keen
        // player and declined by the other once the decline shows.
        if (!lookedAt(gift, kHumanDelay)) return true;
        if (!tapButton(engine, gift->btn_get.get())) {
            if (keen)
                tapButton(engine, gift->btn_ad_get.get());
            else
                tapButton(engine, gift->btn_noThanks.get());
        }
        return true;
    }
    if (ShowRewardLayer* shown = ShowRewardLayer::s_instance()) {
        if (lookedAt(shown, kHumanDelay)) tapButton(engine, shown->btn_get.get());
        return true;
    }
    if (RecommendUnlockLayer* offer = RecommendUnlockLayer::s_instance()) {
        if (!lookedAt(offer, kHumanDelay)) return true;
        if (keen)
            tapButton(engine, offer->btn_ad_get.get());
        else
            tapButton(engine, offer->btn_noThanks.get());
        return true;
    }
    if (GetWealthLayer* wealth = GetWealthLayer::s_instance()) {
        if (lookedAt(wealth, kHumanDelay)) tapButton(engine, wealth->btn_close.get());
        return true;
    }
    if (GoldNotEnoughLayer* broke = GoldNotEnoughLayer::s_instance()) {
        if (lookedAt(broke, kHumanDelay)) tapButton(engine, broke->btn_close.get());
        return true;
    }
    if (ReviewLayer* review = ReviewLayer::s_instance()) {
        // Asked for a rating on the way home, the player means to play on and closes it.
        if (lookedAt(review, kHumanDelay)) tapButton(engine, review->btn_close.get());
        return true;
    }
    if (GameResultLayer* result = GameResultLayer::s_instance()) {
        // On to the next song once the stars have popped in, as a player keen to keep playing
        // does. One song over and over starts again from here: the replay button is gone once
        // the song has three stars, and the way home passes offers that start other songs.
        bool runOver = !GameLayer::s_instance() || GameLayer::s_instance()->gameState == Consts::GameState::End;
        if (!runOver || !lookedAt(result, kReadSettlement)) return true;
        gameState<LeaderboardVisit>().afterRun = true;
        // The leaderboard is reached from the home screen: back there first, when a rename is due.
        if (renameDue() && tapButton(engine, result->btn_back.get())) return true;
        if (!playAgain_)
            tapNode(engine, findActive(result->gameObject(), "btn_next"));
        else if (now() - lastTapAt_ >= kHumanDelay && playAgain_())
            lastTapAt_ = now();
        return true;
    }
    return playHome(engine);
}

bool Autopilot::playHome(Engine& engine) {
    MainLayerScript* home = MainLayerScript::s_instance();
    if (!home || !home->gameObject()->activeInHierarchy() || GameLoadLayer::s_instance() || GameLayer::s_instance())
        return false;
    if (GameObject* blocker = home->blockTouch.get(); blocker && blocker->activeInHierarchy()) return true;
    if (!lookedAt(home, kHumanDelay)) return true;
    auto tap = [&](GameObject* n) { return tapNode(engine, n); };
    if (changeLanguage(*home, now(), tap)) return true;
    ShopVisit& visit = gameState<ShopVisit>();
    bool shopping = visit.step != ShopVisit::NotYet && visit.step != ShopVisit::Done;
    if (!shopping && renameOnLeaderboard(*home, now(), tap)) return true;
    // The keen player spends coins on a sticker once they cover one; one song over and over stays on the list.
    if (mode_ == Mode::Full && !playAgain_ && visit.step == ShopVisit::NotYet && anyStickerToBuy()) {
        visit.step = ShopVisit::OpenShop;
        visit.since = now();
    }
    if (visit.step != ShopVisit::NotYet && visit.step != ShopVisit::Done) {
        ShopMove move = nextShopMove(*home, visit, now());
        if (tapNode(engine, move.tap)) {
            visit.step = move.next;
            visit.since = now();
        }
        return true;
    }
    if (playAgain_) {
        if (now() - lastTapAt_ >= kHumanDelay && playAgain_()) lastTapAt_ = now();
        return true;
    }
    // A different visible song each time, as someone trying the list would.
    if (tapNode(engine, visiblePlayButton(home->songListContent.get(), homePlays_))) ++homePlays_;
    return true;
}

}  // namespace bw
