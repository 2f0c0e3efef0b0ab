// The panel's life, the level panel, the countdown to midnight and the buttons.
#include "pass/PassTicketLayer.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "config/LevelEntity.h"
#include "frame/GlobalComponent.h"
#include "frame/Instance.h"
#include "frame/LayerManager.h"
#include "pass/PassTicketLinks.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "profile/GameSettings.h"
#include "profile/LocalDataScript.h"
#include "services/AdVideoUtil.h"
#include "services/AnalyticsUtil.h"
#include "util/CommonUtil.h"

namespace bw {

namespace {

// Where the level-skip button waits while no row carries it.
constexpr Vec3 kOffScreen{99999, 99999, 99999};

// Puts `obj` (centre pivot) over the centre of `target`, both interface nodes.
void placeOver(GameObject* obj, const GameObject* target) {
    // The two nodes may have different parents, so the target's centre is taken in canvas space
    // and brought back through the inverse of the parent's matrix. A parent scaled to nothing has
    // no inverse, and the object then stays where it is.
    Affine2 parentToCanvas = Rect::canvasMatrixOf(obj->parent());
    Affine2 canvasToParent;
    if (!parentToCanvas.inverse(canvasToParent)) return;
    Vec2 p = canvasToParent.apply(Rect::centerOf(target));
    const Rect* r = obj->getComponent<Rect>();
    // The local position counts from the anchor point, not from the parent's origin. In a parent
    // 200 wide with anchor 0.5, a point at 150 becomes 50.
    Vec2 anchor = r ? r->anchor : Vec2{0, 0};
    Vec2 parentSize = Rect::sizeOf(obj->parent());
    obj->transform().setLocalPosition({p.x - anchor.x * parentSize.x, p.y - anchor.y * parentSize.y, 0});
}

}  // namespace

// demo_over30box accepts only a JSON object; for anything else the binder answers false and the
// field keeps its value.
void PassTicketLayer::describe(Fields<PassTicketLayer>& f) {
    // The row templates are node trees kept whole, copied once per row.
    f.node("demo_item", &PassTicketLayer::demo_item)
        .custom("demo_over30box", [](PassTicketLayer& s, const Json& j,
                                     BindContext&) { return j.is_object() && (s.demo_over30box = j, true); })
        .add("maxLevel", &PassTicketLayer::maxLevel)
        .ref("list_content", &PassTicketLayer::list_content)
        .ref("text_nextLv", &PassTicketLayer::text_nextLv)
        .ref("text_curExp", &PassTicketLayer::text_curExp)
        .ref("lv_progress_front", &PassTicketLayer::lv_progress_front)
        .ref("curPlaySongInfo", &PassTicketLayer::curPlaySongInfo)
        .ref("twoSong", &PassTicketLayer::twoSong)
        .ref("text_playCount", &PassTicketLayer::text_playCount)
        .ref("text_restTime", &PassTicketLayer::text_restTime)
        .ref("trans_ad_add_level", &PassTicketLayer::trans_ad_add_level)
        .ref("btn_ad_add_level", &PassTicketLayer::btn_ad_add_level)
        .ref("btn_play", &PassTicketLayer::btn_play)
        .ref("btn_rank", &PassTicketLayer::btn_rank);
}

PassTicketLayer* PassTicketLayer::s_instance() { return instanceOf<PassTicketLayer>(); }

void PassTicketLayer::awake() {
    // Registered first, so that s_instance() finds the panel from here until onDestroy().
    registerInstance(this);
    // The ladder has 30 rows whatever a template says.
    maxLevel = std::clamp(maxLevel, 1, kMaxLevel);
    bindButton(btn_ad_add_level.get(), &PassTicketLayer::onClickAdAddLevel);
    bindButton(btn_play.get(), &PassTicketLayer::onClickPlay);
    bindButton(btn_rank.get(), &PassTicketLayer::onClickRank);
    showRankButton();
}

void PassTicketLayer::onDestroy() { unregisterInstance(this); }

// Old listeners are dropped first, so one press runs the handler once. The listener holds a Ref
// and checks it, and a standard exception from the handler is logged here instead of leaving the
// button callback.
void PassTicketLayer::bindButton(Button* b, void (PassTicketLayer::*handler)()) {
    if (!b) return;
    Ref<PassTicketLayer> self(this);
    b->removeAllListeners();
    b->addListener([self, handler] {
        PassTicketLayer* me = self.get();
        if (!me) return;
        try {
            (me->*handler)();
        } catch (const std::exception& e) {
            Log::error(std::string("PassTicketLayer button异常:") + e.what());
        }
    });
}

void PassTicketLayer::onEnable() { onShown(); }

// The order matters: showLevelInfo() sets curLevel, which the chest row test below reads, and the
// place of the level-skip button is cleared before the rows are drawn. The first showing builds
// the rows; later ones only redraw them, "1_30" for a full ladder.
void PassTicketLayer::onShown() {
    try {
        refreshRestTime();
        showRankButton();
        btn_ad_add_level_pos = Ref<GameObject>();
        showLevelInfo();
        if (itemsCreated_) {
            refreshItem("1_" + std::to_string(maxLevel));
            // The chest row counts what was earned since the panel was last seen.
            if (curLevel >= maxLevel) setItemOver30();
        } else {
            createItems();
        }
        scrollToCurrent();
        refreshPassSongs();
    } catch (const std::exception& e) {
        Log::error(std::string("PassTicketLayer.onEnable异常:") + e.what());
    }
}

void PassTicketLayer::update(float) {
    // The countdown and the date are looked at on every fifth update, not on each one.
    if (++refreshRestTimeIndex >= 5) {
        refreshRestTimeIndex = 0;
        refreshRestTime();
        // Past midnight the songs on show belong to yesterday: draw today's.
        if (shownDay_ != CommonUtil::getCurYearMonthDay()) refreshPassSongs();
    }
    // The button is not a child of the row it belongs to, so it is placed again on every update to
    // follow the row as the list scrolls. With no row, or a hidden one, it is parked off screen.
    if (GameObject* btn = trans_ad_add_level.get()) {
        if (GameObject* target = btn_ad_add_level_pos.get(); target && target->activeInHierarchy())
            placeOver(btn, target);
        else
            btn->transform().setLocalPosition(kOffScreen);
    }
}

void PassTicketLayer::refreshRestTime() {
    // The target is 00:00:00 of tomorrow's date. restSecond keeps the raw difference, while the
    // text gets whole seconds, rounded down and never below zero.
    restSecond = CommonUtil::miaoshucha(CommonUtil::getCurTime(), CommonUtil::addDays(1) + " 00:00:00");
    if (Text* t = text_restTime.get())
        t->setText(CommonUtil::sec_to_hms(static_cast<int>(std::max(0.0, std::floor(restSecond)))));
}

void PassTicketLayer::showLevelInfo() {
    exp = getStoredExp();
    curLevel = getCurLevel();
    // Both numbers are totals since the start, not amounts within the level. With 250 stored and
    // the next threshold at 1000 the text reads "250/1000" and the bar is a quarter full; a
    // threshold of zero gives a full bar.
    int need = getNeedExp(curLevel);
    if (Text* t = text_nextLv.get()) t->setText(std::to_string(curLevel + 1));
    if (Text* t = text_curExp.get()) t->setText(std::to_string(exp) + "/" + std::to_string(need));
    if (GameObject* bar = lv_progress_front.get()) {
        float share = need > 0 ? static_cast<float>(static_cast<double>(exp) / need) : 1.0f;
        Vec3 s = bar->transform().localScale();
        bar->transform().setLocalScale({std::clamp(share, 0.0f, 1.0f), s.y, s.z});
    }
}

void PassTicketLayer::onClickAdAddLevel() {
    PassTicketLinks::playSound_btn();
    // While a video is pending, further presses only make the click sound.
    if (adPending_) return;
    Ref<PassTicketLayer> self(this);
    bool shown = AdVideoUtil::ShowOrSayNoAd(
        gameObject(), btn_ad_add_level.get(),
        [self](bool watched) {
            if (PassTicketLayer* me = self.get()) me->onAdAddLevelResult(watched);
        },
        "BP_SKIP", "passticket");
    // Set only when the call answers true; otherwise the button stays usable.
    if (shown) adPending_ = true;
}

void PassTicketLayer::onAdAddLevelResult(bool watched) {
    // Cleared for either answer, so a video that was broken off can be tried again.
    adPending_ = false;
    if (!watched) return;
    // Read again from the store, since the experience may have changed while the video ran.
    int level = getCurLevel();
    const LevelData* next = LevelEntity::getInstance().getDataByLevel(level + 1);
    // Exactly the next threshold, and never less than the player already has.
    if (!next || next->exp <= getStoredExp()) {
        Log::info("PassTicketLayer.onClickAdAddLevel: no level to skip to at " + std::to_string(level));
        return;
    }
    // Landing exactly on the threshold is enough: levelForExp() looks for the first row that needs
    // more than the stored experience, so with a threshold of 1000 a stored 1000 already counts as
    // that level.
    LocalDataScript::setLocalData<int32_t>("exp", next->exp);
    showLevelInfo();
    // showLevelInfo() has just raised curLevel, so a skip from 4 to 5 redraws rows 5 and 6.
    refreshItem(std::to_string(curLevel) + "_" + std::to_string(curLevel + 1));
    // From the last row on there is nothing to skip to; with no place set, update() parks the
    // button off screen.
    if (curLevel >= maxLevel) btn_ad_add_level_pos = Ref<GameObject>();
    checkRedPoint();
    AnalyticsUtil::setUserData("bplevel", std::to_string(getCurLevel()));
}

void PassTicketLayer::onClickPlay() {
    PassTicketLinks::playSound_btn();
    // Tells the event which daily song was pressed. The first slot is tested first, so the same
    // song in both slots reports "1/2". The event goes out before the check for a missing song,
    // which is therefore reported as "error".
    std::string sort = songId != 0 && songId == firstSongId    ? "1/2"
                       : songId != 0 && songId == secondSongId ? "2/2"
                                                               : "error";
    AnalyticsUtil::LogEventWithParam("click_bp_play", {{"sort_id", sort}});
    if (songId == 0) {
        Log::error("PassTicketLayer.onClickPlay: no pass song to play");
        return;
    }
    PassTicketLinks::enterGame(songId);
}

// Both conditions are needed: an address alone has no screen to show, and a screen alone has no
// scores to load.
bool PassTicketLayer::hasLeaderboard() {
    return !GameSettings::rankUrl().empty() &&
           Resources::get().exists("Prefabs/Layers/" + LayerManager::layerName(LayerManager::Layer::RankLayer),
                                   ".json");
}

void PassTicketLayer::showRankButton() {
    if (Button* b = btn_rank.get()) b->gameObject()->setActive(hasLeaderboard());
}

void PassTicketLayer::onClickRank() {
    PassTicketLinks::playSound_btn();
    if (!hasLeaderboard()) {
        // The button is hidden then; a press that still arrives opens nothing.
        Log::info("PassTicketLayer.onClickRank: no leaderboard configured");
        return;
    }
    if (!LayerManager::showLayer(LayerManager::Layer::RankLayer, true))
        Log::error("PassTicketLayer.onClickRank: the leaderboard did not open");
}

void PassTicketLayer::checkRedPoint() { PassTicketLinks::checkRedPoint(); }

}  // namespace bw
