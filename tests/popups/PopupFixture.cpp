#include "popups/PopupFixture.h"

#include "frame/GlobalComponent.h"
#include "popups/ChoiceFirstCarLayer.h"
#include "profile/LocalDataScript.h"
#include "services/AdManager.h"
#include "services/AdVideoUtil.h"

namespace bw::test {

PopupTest::PopupTest() {
    // A fresh profile opens the first-car choice on the home screen; these tests open their own pop-ups.
    if (ChoiceFirstCarLayer* c = ChoiceFirstCarLayer::s_instance()) GameObject::destroy(c->gameObject());
    LocalDataScript::setLocalData<int32_t>("isChoiceFirstCar", 1);
    fx.frames(1);
    setWorld(true);
}

bool PopupTest::worldOn() {
    GlobalComponent* g = GlobalComponent::s_instance();
    return g && g->world && g->world->activeSelf();
}

void PopupTest::setWorld(bool on) {
    if (GlobalComponent* g = GlobalComponent::s_instance())
        if (g->world) g->world->setActive(on);
}

int PopupTest::storedInt(const std::string& key, int def) { return LocalDataScript::getLocalData<int32_t>(key, def); }

std::string PopupTest::storedText(const std::string& key) {
    return LocalDataScript::getLocalData<std::string>(key, "");
}

void PopupTest::noVideos() { AdManager::setOpenAd(false); }

bool PopupTest::videoReady() {
    // Each video shown is loaded afresh: wait for one more load than the videos used so far.
    bool ready =
        fx.tg().runUntil([this] { return fx.countSent("event:ad_reward_request_success") > videosUsed_; }, 600);
    if (ready) ++videosUsed_;
    return ready;
}

void PopupTest::finishVideo(bool toEnd) {
    if (!toEnd)
        if (GameObject* close = GameObject::findGlobal("AdOverlay/btn_close"))
            if (Button* b = close->getComponent<Button>()) b->click();
    fx.tg().runUntil([] { return !AdVideoUtil::isShowing(); }, 1200);
    fx.frames(30);  // the hand-over waits a little, then reaches the screen on a frame
}

}  // namespace bw::test
