/*
 * Runs the tester panel: a swipe opens it, its buttons are wired by name, and its switches are
 * driven from one table. Pressing a switch looks up its row, reads the present state, sets the
 * opposite and rewrites the label. Some states live in the panel and others in game-wide services,
 * so labels are read afresh whenever the panel opens. The buttons have to be bound before the
 * first press, which awake does, while start pushes the initial switch values out to the services.
 */
#include "boot/DebugPanelScript.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "config/SongListEntity.h"
#include "frame/GlobalComponent.h"
#include "frame/Instance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "profile/Config.h"
#include "profile/GameData.h"
#include "services/ABTestUtil.h"
#include "services/AdManager.h"
#include "util/LanguageComponent.h"

namespace bw {
namespace {

// A switch shows its state in its own label; the on and off texts are language keys.
struct SwitchRow {
    const char* name;
    const char* onKey;
    const char* offKey;
    // Plain function pointers, so the lambdas in the table cannot capture anything and get the
    // panel as an argument instead.
    bool (*get)(const DebugPanelScript&);
    void (*set)(DebugPanelScript&, bool);
};

// Any value other than the variant's counts as the base, so the switch has two states whatever is
// stored.
bool abIsVariant() { return ABTestUtil::testValue() == ABTestUtil::kVariantValue; }

// The row name is both the lookup key and the button's node name under "panel/", so it must match
// the template. A new row gets its listener, label and toggle from the loops over this table.
const SwitchRow kSwitches[] = {
    {"btn_ad", "debug_ad_on", "debug_ad_off", [](const DebugPanelScript& p) { return p.isOpenAd; },
     [](DebugPanelScript& p, bool on) {
         p.isOpenAd = on;
         AdManager::setOpenAd(on);
     }},
    {"btn_wudi", "debug_wudi_on", "debug_wudi_off", [](const DebugPanelScript& p) { return p.isWuDi; },
     [](DebugPanelScript& p, bool on) { p.isWuDi = on; }},
    {"btn_sanxing", "debug_sanxing_on", "debug_sanxing_off", [](const DebugPanelScript& p) { return p.isSanXing; },
     [](DebugPanelScript& p, bool on) { p.isSanXing = on; }},
    {"btn_fps", "debug_fps_on", "debug_fps_off", [](const DebugPanelScript& p) { return p.isShowFPS; },
     [](DebugPanelScript& p, bool on) {
         p.isShowFPS = on;
         GlobalComponent::fpsSwitch() = on;
     }},
    {"btn_ghost", "debug_ghost_on", "debug_ghost_off", [](const DebugPanelScript&) { return GameData::isRecordPath(); },
     [](DebugPanelScript&, bool on) { GameData::setIsRecordPath(on); }},
    // Label A while the base value is on; each change reloads the catalogue it selects.
    {"btn_ab", "debug_ab_b", "debug_ab_a", [](const DebugPanelScript&) { return abIsVariant(); },
     [](DebugPanelScript&, bool on) {
         // The value is set before the reload; the other way round, the catalogue would be loaded
         // under the old choice.
         ABTestUtil::setTestValue(on ? ABTestUtil::kVariantValue : ABTestUtil::kBaseValue);
         SongListEntity::getInstance().loadJsonData();
     }},
};

// The row belongs to a static table, so the pointer stays valid; an unknown name gives null.
const SwitchRow* findSwitch(const std::string& name) {
    for (const SwitchRow& s : kSwitches)
        if (name == s.name) return &s;
    return nullptr;
}

}  // namespace

void DebugPanelScript::describe(Fields<DebugPanelScript>& f) {
    f.ref("carSpeed", &DebugPanelScript::carSpeed)
        .add("isOpenAd", &DebugPanelScript::isOpenAd)
        .add("isWuDi", &DebugPanelScript::isWuDi)
        .add("isSanXing", &DebugPanelScript::isSanXing)
        .add("isShowFPS", &DebugPanelScript::isShowFPS);
}

DebugPanelScript* DebugPanelScript::s_instance() { return instanceOf<DebugPanelScript>(); }

void DebugPanelScript::awake() {
    registerInstance(this);
    // The panel hides by shrinking to nothing while its object stays active, so update can keep
    // watching for the swipe that opens it.
    gameObject()->transform().setLocalScale({0, 0, 0});
    bindButtons();
}

void DebugPanelScript::start() {
    // The filter judges one character at a time, so "1.2.3" gets through here and is turned down
    // later by parseSpeed.
    if (InputField* field = carSpeed.get())
        field->setFilter([](const std::string&, int, char32_t c) -> char32_t {
            return (c >= U'0' && c <= U'9') || c == U'.' ? c : 0;
        });
    applySwitches();
}

void DebugPanelScript::onDestroy() { unregisterInstance(this); }

// The template's switch defaults take effect where the rest of the game reads them.
void DebugPanelScript::applySwitches() {
    // Ads and the frame rate display are pushed to their owners. isWuDi and isSanXing need no
    // push, since DebugPanelBinding reads them from the panel when asked.
    AdManager::setOpenAd(isOpenAd);
    GlobalComponent::fpsSwitch() = isShowFPS;
    for (const SwitchRow& s : kSwitches) refreshLabel(s.name);
}

// Wires each button by its path under the panel. A button the template lacks is logged and passed
// over, and the others are still bound.
void DebugPanelScript::bindButtons() {
    Ref<DebugPanelScript> self(this);
    auto bind = [&](const std::string& name, std::function<void(DebugPanelScript&)> fn) {
        GameObject* node = gameObject()->find("panel/" + name);
        Button* b = node ? node->getComponent<Button>() : nullptr;
        if (!b) {
            Log::error("DebugPanelScript: the template lacks the button panel/" + name);
            return;
        }
        // Old listeners go first: a switch with two would flip and flip back on a single press.
        b->removeAllListeners();
        // The listener outlives this method, so it holds copies of the reference and the function;
        // once the panel is gone, a press does nothing.
        b->addListener([self, fn] {
            if (DebugPanelScript* me = self.get()) fn(*me);
        });
    };
    for (const SwitchRow& s : kSwitches) {
        std::string name = s.name;
        bind(name, [name](DebugPanelScript& p) { p.onClickSwitch(name); });
    }
    bind("btn_close", [](DebugPanelScript& p) { p.onClickClose(); });
    bind("btn_music5", [](DebugPanelScript& p) { p.onClickMusicForward(); });
    bind("btn_toEnd", [](DebugPanelScript& p) { p.onClickToEnd(); });
    bind("btn_damage", [](DebugPanelScript& p) { p.onClickDamage(); });
    bind("btn_gameOver", [](DebugPanelScript& p) { p.onClickGameOver(); });
    bind("btn_gold", [](DebugPanelScript& p) { p.onClickAddGold(); });
    bind("btn_diamond", [](DebugPanelScript& p) { p.onClickAddDiamond(); });
    bind("btn_clear", [](DebugPanelScript& p) { p.onClickClearData(); });
    bind("btn_unlockSongs", [](DebugPanelScript& p) { p.onClickUnlockSongs(); });
    bind("btn_unlockCars", [](DebugPanelScript& p) { p.onClickUnlockCars(); });
    bind("btn_exp", [](DebugPanelScript& p) { p.onClickAddExp(); });
    bind("btn_adTest", [](DebugPanelScript& p) { p.onClickAdTest(); });
    bind("btn_device", [](DebugPanelScript& p) { p.onClickDevice(); });
    bind("btn_abValue", [](DebugPanelScript& p) { p.onClickABValue(); });
    bind("btn_resolution", [](DebugPanelScript& p) { p.onClickResolution(); });
    bind("btn_res60", [](DebugPanelScript& p) { p.onClickResolutionScale(kLowResolution); });
    bind("btn_res100", [](DebugPanelScript& p) { p.onClickResolutionScale(1.0f); });
}

// Both ends must lie at or above kOpenMinHeight, and the finger must travel right by more than
// kOpenSwipe. From x 100 to x 400 the travel is 300; the same stroke backwards gives -300. Both
// points are in canvas units, so the screen's resolution does not change the gesture.
bool DebugPanelScript::isSwipeToOpen(Vec2 begin, Vec2 end) {
    return begin.y >= kOpenMinHeight && end.y >= kOpenMinHeight && end.x - begin.x > kOpenSwipe;
}

void DebugPanelScript::update(float) {
    if (!Config::getConfigData().isDebug) return;
    // The start point is kept across frames until the release, which may come many updates later.
    if (Input::getMouseButtonDown()) touchBegin = Canvas::screenToCanvas(Input::mousePosition());
    if (Input::getMouseButtonUp() && isSwipeToOpen(touchBegin, Canvas::screenToCanvas(Input::mousePosition()))) show();
}

// The scale is the sole record of whether the panel is open; show and onClickClose change nothing
// else for it.
bool DebugPanelScript::isShown() const { return gameObject()->transform().localScale().x > 0; }

void DebugPanelScript::show() {
    // The ghost and A/B states are held outside the panel and may have changed while it was
    // hidden, so the labels are renewed before it appears.
    for (const SwitchRow& s : kSwitches) refreshLabel(s.name);
    gameObject()->transform().setLocalScale({1, 1, 1});
}

void DebugPanelScript::onClickClose() { gameObject()->transform().setLocalScale({0, 0, 0}); }

// Takes the text only if all of it is one finite number above zero. "1.5" gives 1.5; for "1.2.3"
// the conversion stops at the second dot, short of the end, and the result is empty. A lone "."
// converts nothing, and a number too large for a float becomes infinite; both are refused.
std::optional<float> DebugPanelScript::parseSpeed(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    // A road of zero or negative length cannot be driven.
    if (end != text.c_str() + text.size() || !std::isfinite(v) || v <= 0) return std::nullopt;
    return v;
}

// The field is parsed anew on each call, so an edited speed counts from the next read, and
// clearing the field ends the override.
std::optional<float> DebugPanelScript::speedOverride() const {
    const InputField* field = carSpeed.get();
    return field ? parseSpeed(field->text()) : std::nullopt;
}

void DebugPanelScript::onClickSwitch(const std::string& name) {
    const SwitchRow* s = findSwitch(name);
    if (!s) return;
    // The new state comes from the row's getter and not from the label, so a switch whose state
    // changed elsewhere still flips from its true value.
    s->set(*this, !s->get(*this));
    refreshLabel(name);
}

// An unknown name reads as off.
bool DebugPanelScript::switchState(const std::string& name) const {
    const SwitchRow* s = findSwitch(name);
    return s && s->get(*this);
}

void DebugPanelScript::refreshLabel(const std::string& name) {
    const SwitchRow* s = findSwitch(name);
    GameObject* label = gameObject()->find("panel/" + name + "/Text");
    LanguageComponent* text = label ? label->getComponent<LanguageComponent>() : nullptr;
    if (!s || !text) return;
    // The key is replaced and the component redraws from it, so the label follows the chosen
    // language. With isOpenAd true, "btn_ad" gets "debug_ad_on".
    text->key = s->get(*this) ? s->onKey : s->offKey;
    text->refresh();
}

}  // namespace bw
