// GameSetCarLayer: opening and closing the garage, the tabs and the action area.
#include <utility>

#include "audio/AudioScript.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/LocalDataScript.h"
#include "services/AnalyticsUtil.h"
#include "setup/GameSetCarLayer.h"
#include "setup/UnlockRules.h"
#include "util/AtlasUtil.h"
#include "util/GarageList.h"

namespace bw {

namespace {

void setActive(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

// Old listeners are cleared before the new one is added, so a second call still leaves one action
// per button. Each listener asks its Ref again when the tap comes and does nothing if that yields
// null.
void GameSetCarLayer::bindButtons() {
    Ref<GameSetCarLayer> self(this);
    auto bind = [](const Ref<Button>& b, std::function<void()> fn) {
        if (!b) return;
        b->removeAllListeners();
        b->addListener(std::move(fn));
    };
    // The car button has two jobs, told apart by whether the tab bar is active: closed, it opens
    // the garage; open, it goes back to the car tab without the opening sound or the fan-out.
    bind(btn_car, [self] {
        GameSetCarLayer* me = self.get();
        if (!me) return;
        if (me->tabs && me->tabs->activeSelf())
            me->onClickTab(Tab::Car);
        else
            me->onClickSetCar();
    });
    auto tabClick = [self](Tab tab) {
        return [self, tab] {
            if (GameSetCarLayer* me = self.get()) me->onClickTab(tab);
        };
    };
    bind(btn_paint, tabClick(Tab::Paint));
    bind(btn_sticker, tabClick(Tab::Sticker));
    bind(btn_wheel, tabClick(Tab::Wheel));
    bind(btn_close, [self] {
        if (GameSetCarLayer* me = self.get()) me->onClickCloseTab();
    });
}

// The tab bar must become active here, because the car button's listener reads that state on its
// next tap.
void GameSetCarLayer::onClickSetCar() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound("enter_shoppage", 1.0f);
    isClickChoiceCar = true;
    LocalDataScript::setLocalData<int32_t>(kSkipGarageKey, 0);
    setActive(tip, false);
    setActive(tabs, true);
    setActive(list_bg, true);
    show(Tab::Car);
    fanOutButtons();
    AnalyticsUtil::LogEvent("enter_readypage_skin");
}

void GameSetCarLayer::fanOutButtons() {
    struct Fan {
        Ref<Button>& button;
        Vec3 to;
        float seconds;
    };
    // The four moves start together and differ only in length, so paint arrives after 0.1 s and
    // close, the last, after 0.4 s.
    Fan fans[] = {{btn_paint, btn_paint_pos, 0.1f},
                  {btn_sticker, btn_sticker_pos, 0.2f},
                  {btn_wheel, btn_wheel_pos, 0.3f},
                  {btn_close, btn_close_pos, 0.4f}};
    for (Fan& f : fans) {
        GameObject* o = f.button ? f.button->gameObject() : nullptr;
        if (!o) continue;
        // A move left from an earlier opening would fight the new one. The target is the stored
        // position, not the current one, so reopening halfway still ends in the right place.
        Tween::killAll(o);
        o->transform().setPosition(btn_car_pos);
        Tween::move(o, f.to, f.seconds);
    }
}

void GameSetCarLayer::onClickTab(Tab tab) {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
    show(tab);
}

// Items already put on the run's car stay on. With the tab bar inactive, the next tap on the car
// button opens the garage anew.
void GameSetCarLayer::onClickCloseTab() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
    setActive(tip, true);
    setActive(tabs, false);
    setActive(list_bg, false);
    for (Tab t : {Tab::Car, Tab::Paint, Tab::Sticker, Tab::Wheel})
        if (GameObject* c = contentOf(t)) c->setActive(false);
    // The children are hidden one by one and the area itself stays active, since UnlockRules later
    // switches on single children and not their parent.
    if (GameObject* area = unlockType.get())
        for (int i = 0; i < area->childCount(); ++i) area->child(i)->setActive(false);
    drag_.stop();
}

void GameSetCarLayer::setTabArt(Tab selected) {
    auto game = AtlasUtil::getAtlas_game();
    if (GameObject* bar = tabs.get())
        for (int i = 0; i < bar->childCount(); ++i) GarageList::setSprite(bar->child(i), game, "yx_k");
    // The car button lies outside the bar, so it is reset with the others here.
    const std::pair<Tab, const Ref<Button>*> buttons[] = {{Tab::Car, &btn_car},
                                                          {Tab::Paint, &btn_paint},
                                                          {Tab::Sticker, &btn_sticker},
                                                          {Tab::Wheel, &btn_wheel}};
    for (const auto& [tab, button] : buttons) {
        const Ref<Button>& b = *button;
        if (!b) continue;
        bool on = tab == selected;
        GarageList::setSprite(b->gameObject(), game, on ? "yx_k_L" : "yx_k");
        GarageList::setSprite(GarageList::iconOf(b), atlas_shop, GarageList::tabIcon(tab, on));
    }
}

// The atlases come first because setTabArt takes the tab icons from atlas_shop. All lists are
// hidden here, and the chosen one switches its own content on again.
void GameSetCarLayer::show(Tab tab) {
    atlas_shop = AtlasUtil::getAtlas_shop();
    atlas_main = AtlasUtil::getAtlas_main();
    for (Tab t : {Tab::Car, Tab::Paint, Tab::Sticker, Tab::Wheel})
        if (GameObject* c = contentOf(t)) c->setActive(false);
    curShowTab = tab;
    setTabArt(tab);
    switch (tab) {
        case Tab::Car: showCarList(); break;
        case Tab::Paint: showPaintList(); break;
        case Tab::Sticker: showStickerList(); break;
        case Tab::Wheel: showWheelList(); break;
    }
}

void GameSetCarLayer::listShowAni() {
    GameObject* bg = list_bg.get();
    if (!bg) return;
    Tween::killAll(bg);
    Vec3 p = bg->transform().localPosition();
    // With a resting height of 100 the slide runs from -200 to 100. Starting from listBgPosY and
    // not from the current y keeps an interrupted slide from shifting the resting place.
    bg->transform().setLocalPosition({p.x, listBgPosY - 300, p.z});
    Tween::localMoveY(bg, listBgPosY, 0.5f);
}

void GameSetCarLayer::setUnlockType(Tab tab, int id) {
    if (rules_) rules_->setUnlockType(tab, id);
    refreshLocks(tab);
}

}  // namespace bw
