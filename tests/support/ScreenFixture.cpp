/*
 * Boots a whole headless game up to its home screen and gives tests shortcuts into it. The
 * constructor registers components, creates the game, installs a recording analytics service and
 * only then boots. Afterwards tests add a bare level or the HUD, push pointer events into the
 * engine's input and read back analytics items or sounding clips. Input is only queued, so it
 * takes effect when frames run.
 */
#include "support/ScreenFixture.h"

#include <algorithm>

#include "audio/AudioScript.h"
#include "frame/GlobalComponent.h"
#include "gameplay/RunComponents.h"
#include "home/MainLayerScript.h"
#include "hud/RunScreenComponents.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "services/AnalyticsUtil.h"

namespace bw::test {

ScreenFixture::ScreenFixture(TestGameOptions o) {
    registerRunComponents();
    registerRunScreenComponents();
    tg_ = std::make_unique<TestGame>(o);
    auto a = std::make_unique<FakeAnalytics>();
    // The pointer is taken before the move, which leaves a empty. AnalyticsUtil owns the recorder
    // from then on; this class only looks at it.
    analytics_ = a.get();
    AnalyticsUtil::setService(std::move(a));
    tg_->boot();
    // The home screen lives under every run: wait for the start-up screen to hand over to it.
    tg_->runUntil([] { return MainLayerScript::s_instance() != nullptr; }, 600);
    tg_->frames(1);
}

ScreenFixture::~ScreenFixture() { tg_.reset(); }

float ScreenFixture::dt() const { return 1.0f / static_cast<float>(tg_->engine().options().fps); }

const std::vector<std::string>& ScreenFixture::sent() {
    // Pumps the queue without stepping the game. The bound of 10000 updates keeps a queue that
    // does not drain from hanging the test, and before analytics is initialised nothing is pumped.
    // The returned reference is the recorder's live list, so later sends show up in it.
    for (int i = 0; i < 10000 && AnalyticsUtil::initState() && AnalyticsUtil::waitingCount() > 0; ++i)
        AnalyticsUtil::update();
    return analytics_->sent;
}

bool ScreenFixture::wasSent(const std::string& item) {
    const auto& s = sent();
    return std::find(s.begin(), s.end(), item) != s.end();
}

int ScreenFixture::countSent(const std::string& prefix) {
    const auto& s = sent();
    // rfind starting at 0 can match only at the very beginning, which makes it a prefix test.
    return static_cast<int>(
        std::count_if(s.begin(), s.end(), [&](const std::string& x) { return x.rfind(prefix, 0) == 0; }));
}

GameLayer* ScreenFixture::bareLevel(float songAllTime, const std::string& songName) {
    GameObject* obj = GameObject::create("GameLayer");
    GameLayer* level = obj->addComponent<GameLayer>();
    level->songAllTime = songAllTime;
    level->songData.song_name = songName;
    level->gameState = Consts::GameState::Gaming;
    return level;
}

// Returns null when the template yields no object or the object lacks a GameUILayer, so callers
// should check it.
GameUILayer* ScreenFixture::openHud() {
    GlobalComponent* g = GlobalComponent::s_instance();
    GameObject* hud = instantiate("Prefabs/Layers/GameUILayer", g ? g->Canvas.get() : nullptr);
    GameUILayer* ui = hud ? hud->getComponent<GameUILayer>() : nullptr;
    if (ui) ui->init();
    return ui;
}

void ScreenFixture::press(Vec2 canvasPoint) {
    tg_->engine().inputState().push({PointerEvent::Down, Canvas::canvasToScreen(canvasPoint)});
}

// One frame runs between the two events, so the game sees the press first. The release is still
// queued on return and needs another frame from the caller.
void ScreenFixture::tap(Vec2 canvasPoint) {
    press(canvasPoint);
    tg_->frames(1);
    tg_->engine().inputState().push({PointerEvent::Up, Canvas::canvasToScreen(canvasPoint)});
}

std::vector<std::string> ScreenFixture::playingSounds() const {
    std::vector<std::string> out;
    AudioScript* a = AudioScript::s_audioScript();
    if (!a) return out;
    // Skips empty slots, stopped players and players without a clip; a clip playing twice is
    // listed twice.
    for (const auto& p : a->m_soundPlayer)
        if (p && p->isPlaying() && p->clip()) out.push_back(p->clip()->name());
    return out;
}

Vec2 centreOf(const GameObject* node) { return Rect::centerOf(node); }

}  // namespace bw::test
