// GameSetCarLayer: life cycle, the first frame and tap to play.
#include "setup/GameSetCarLayer.h"

#include "audio/AudioScript.h"
#include "frame/GlobalComponent.h"
#include "frame/Instance.h"
#include "gameplay/GameLayer.h"
#include "home/MainLayerScript.h"
#include "hud/GameUILayer.h"
#include "hud/KeyedText.h"
#include "hud/TapPulse.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiSystem.h"
#include "popups/GoldNotEnoughLayer.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"
#include "profile/TopUIRefreshers.h"
#include "rules/SongStars.h"
#include "services/AnalyticsUtil.h"
#include "setup/UnlockRules.h"
#include "util/AtlasUtil.h"
#include "util/CommonUtil.h"

namespace bw {

namespace {

// Empty when no level exists, so the label and the analytics calls still get a valid string.
std::string runSongName() {
    GameLayer* level = GameLayer::s_instance();
    return level ? level->songData.song_name : std::string();
}

// A button missing from the template gives the zero vector, not an error.
Vec3 worldPos(const Ref<Button>& b) { return b ? b->transform().position() : Vec3{}; }

}  // namespace

void GameSetCarLayer::describe(Fields<GameSetCarLayer>& f) {
    f.ref("Text_name", &GameSetCarLayer::Text_name)
        .ref("Text_bestScore", &GameSetCarLayer::Text_bestScore)
        .ref("text_star", &GameSetCarLayer::text_star)
        .ref("text_jinbi", &GameSetCarLayer::text_jinbi)
        .ref("tip", &GameSetCarLayer::tip)
        .ref("btn_car", &GameSetCarLayer::btn_car)
        .ref("btn_paint", &GameSetCarLayer::btn_paint)
        .ref("btn_sticker", &GameSetCarLayer::btn_sticker)
        .ref("btn_wheel", &GameSetCarLayer::btn_wheel)
        .ref("btn_close", &GameSetCarLayer::btn_close)
        .ref("tabs", &GameSetCarLayer::tabs)
        .ref("list_bg", &GameSetCarLayer::list_bg)
        .ref("bottomRect", &GameSetCarLayer::bottomRect)
        .ref("list_car_content", &GameSetCarLayer::list_car_content)
        .ref("list_paint_content", &GameSetCarLayer::list_paint_content)
        .ref("list_sticker_content", &GameSetCarLayer::list_sticker_content)
        .ref("list_wheel_content", &GameSetCarLayer::list_wheel_content)
        .ref("unlockType", &GameSetCarLayer::unlockType)
        .node("demo_car", &GameSetCarLayer::demo_car)
        .node("demo_paint", &GameSetCarLayer::demo_paint)
        .node("demo_sticker", &GameSetCarLayer::demo_sticker)
        .node("demo_wheel", &GameSetCarLayer::demo_wheel);
}

GameSetCarLayer* GameSetCarLayer::s_instance() { return instanceOf<GameSetCarLayer>(); }

void GameSetCarLayer::start() {
    registerInstance(this);
    // update does nothing until this is set, so no press is handled before this method has begun
    // its set-up.
    started_ = true;
    Ref<GameSetCarLayer> self(this);
    refreshTopUI();
    // The id is kept so that onDestroy can take the refresher off again. The callback goes through
    // a Ref, so a refresh after the screen is gone does nothing.
    refresherId_ = TopUIRefreshers::add(
        [self] {
            if (GameSetCarLayer* me = self.get()) me->refreshTopUI();
        },
        false);
    atlas_shop = AtlasUtil::getAtlas_shop();
    atlas_main = AtlasUtil::getAtlas_main();
    // The rules get a function, not a number, so they read curShowCarId as it is at the time of
    // asking and not as it was at start.
    rules_ = UnlockRules::make(UnlockRules::Column::PreGame, unlockType.get(), gameObject(),
                               [this] { return curShowCarId; });
    rules_->setRedraw([this](Tab tab, int id) { setUnlockType(tab, id); });
    bindButtons();

    std::string name = runSongName();
    if (Text_name) Text_name->setText(name);
    AnalyticsUtil::setUserData("last_song", name);
    AnalyticsUtil::setUserData("songs_count", std::to_string(MainLayerScript::getUnlockSongCount()));
    AnalyticsUtil::setUserData("cars_count", std::to_string(MainLayerScript::getUnlockCarCount()));

    if (GameObject* finger = tip ? tip->find("finger") : nullptr) {
        Tween::sequence()
            .append(Tween::localMoveX(finger, 70, 1).setEase(Ease::Linear))
            .append(Tween::localMoveX(finger, -70, 1).setEase(Ease::Linear))
            .setLoops(-1, LoopType::Restart);
        TapPulse::start(finger->find("pulse"));
    }
    AnalyticsUtil::LogEventWithParam("enter_ingame", {{"songname", name}});
    GameLayer* level = GameLayer::s_instance();
    // With no level or no record for the song the pointer is null, and the best score is shown as
    // 0.
    const LocalSongData* record = level ? GameData::getLocalSongData(level->songID) : nullptr;
    if (Text_bestScore)
        Text_bestScore->setText(KeyedText::format("best_score", std::to_string(record ? record->bestScore : 0)));

    // The resting positions are read before the notch shift and before the garage can be opened
    // below, so they are those of the untouched layout.
    if (list_bg) listBgPosY = list_bg->transform().localPosition().y;
    btn_car_pos = worldPos(btn_car);
    btn_paint_pos = worldPos(btn_paint);
    btn_sticker_pos = worldPos(btn_sticker);
    btn_wheel_pos = worldPos(btn_wheel);
    btn_close_pos = worldPos(btn_close);

    // Before the first play the car button is hidden, so the player can only go on to the run.
    if (GameData::getPlayCount() == 0 && btn_car) btn_car->gameObject()->setActive(false);
    GlobalComponent* global = GlobalComponent::s_instance();
    if (global && global->liuhaiHeight > 0) {
        if (GameObject* top = gameObject()->find("top")) {
            Vec3 p = top->transform().localPosition();
            // The top group moves down by the whole notch height; its size does not change.
            top->transform().setLocalPosition({p.x, p.y - global->liuhaiHeight, p.z});
        }
    }
    // tapToPlay adds 1 to this count when a run starts with isClickChoiceCar still false. Counts
    // of 0 and 1 do nothing here; after two such starts the value is 2 and the garage opens by
    // itself. It stays last because the rules, the button bindings and the resting positions must
    // be ready by then.
    if (LocalDataScript::getLocalData<int32_t>(kSkipGarageKey, 0) > 1) onClickSetCar();
}

void GameSetCarLayer::onDestroy() {
    unregisterInstance(this);
    // The id is -1 when nothing was registered. The Game check covers shutdown, when the screen
    // may be destroyed after the game object that the refreshers depend on.
    if (refresherId_ >= 0 && Game::currentOrNull()) TopUIRefreshers::remove(refresherId_);
    refresherId_ = -1;
}

// Also runs as the registered refresher, so it works from current data each time: the star total
// is summed again over the whole song list.
void GameSetCarLayer::refreshTopUI() {
    if (text_star) text_star->setText(std::to_string(SongStars::total(GameData::songDataList())));
    if (text_jinbi) text_jinbi->setText(std::to_string(GameData::getGold()));
}

// Decides whether a pointer press is a tap to play or belongs to something on the screen. The
// coins pop-up blocks the whole screen, while the other tests look only at where the pointer is.
bool GameSetCarLayer::pressStartsRun() const {
    if (GoldNotEnoughLayer::s_instance()) return false;
    // The tab bar's rectangle counts even while the bar is hidden: the car button sits on it.
    if (CommonUtil::mousePosIsInContent(tabs.get())) return false;
    // The lower area blocks a press only while the tab bar is active; with the bar hidden, a press
    // there starts the run.
    if (tabs && tabs->activeSelf() && CommonUtil::mousePosIsInContent(bottomRect.get())) return false;
    return true;
}

void GameSetCarLayer::update(float) {
    // leaving_ stops input and dragging once a run has been started, should another update come
    // before the object is gone.
    if (!started_ || leaving_) return;
    drag_.update(list_bg.get(), contentOf(curShowTab));
    // Enter starts the run as a tap would, unless it is meant for a focused button or the coins pop-up.
    UiSystem* ui = UiSystem::current();
    // A focused button keeps the key for itself. The rectangle tests of pressStartsRun are not
    // used here, because a key press has no position on the screen.
    bool confirm = Input::getActionDown(InputAction::Confirm) && !(ui && ui->focusedButton()) &&
                   !GoldNotEnoughLayer::s_instance();
    if (confirm) return tapToPlay();
    if (!Input::getMouseButtonDown()) return;
    if (pressStartsRun()) tapToPlay();
}

// Reached from a pointer press or the confirm action; leaving_ makes sure that the count, the
// analytics and the start of the run happen only once.
void GameSetCarLayer::tapToPlay() {
    if (leaving_) return;
    leaving_ = true;
    // Counts only starts made with isClickChoiceCar false; start compares this number with 1 to
    // decide whether to open the garage at once.
    if (!isClickChoiceCar) LocalDataScript::addLocalData(kSkipGarageKey, 1);
    GameLayer* level = GameLayer::s_instance();
    std::string name = Text_name ? Text_name->text() : runSongName();
    AnalyticsUtil::LogEventWithParam("click_ingame_taptoplay",
                                     {{"songname", name}, {"is_replay", std::to_string(level ? level->is_replay : 0)}});
    // Play counts 0 and 1 each log their own tutorial event; from 2 on only the general tap event
    // above is sent.
    int playCount = GameData::getPlayCount();
    if (playCount == 0)
        AnalyticsUtil::LogEvent("tutorial_taptostart_1");
    else if (playCount == 1)
        AnalyticsUtil::LogEventWithParam("tutorial_taptostart_2", {{"songname", runSongName()}});
    // The code after this works through the level, the HUD and the audio script and reads none of
    // this screen's fields. Keep it so, because the screen is already on its way out.
    GameObject::destroy(gameObject());
    if (level) {
        // Rebuilt as equipped: a preview of an item the player does not own goes.
        level->setCar(Tab::Car, GameData::getUsingCar());
        // Comes after setCar, so the start animation plays with the equipped car in place.
        level->playCameraAni("Start");
    }
    // Brings the HUD to full scale for the run, whatever scale it had while this screen was open.
    if (GameUILayer* hud = GameUILayer::s_instance()) hud->transform().setLocalScale({1, 1, 1});
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound("taptoplay", 1.0f);
}

}  // namespace bw
