/*
 * Takes a rating of one to five stars, logs it on submit, and opens the store page only for five.
 * awake collects the star images and binds each star to its number; a star tap sets the rating and
 * reveals the submit button. Submitting ends in the same closing path as the close button, which
 * counts the request, removes the screen and may switch the 3D world back on. The count is made
 * once per screen, whether start or an early close comes first.
 */
#include "settings/ReviewLayer.h"

#include <functional>

#include "audio/AudioScript.h"
#include "frame/GlobalComponent.h"
#include "frame/Instance.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/OpenUrl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/LocalDataScript.h"
#include "services/AnalyticsUtil.h"
#include "settings/SetLayerScript.h"
#include "util/AtlasUtil.h"
#include "util/CommonUtil.h"

namespace bw {

void ReviewLayer::describe(Fields<ReviewLayer>& f) {
    f.ref("btn_review", &ReviewLayer::btn_review)
        .ref("btn_close", &ReviewLayer::btn_close)
        .ref("trans_stars", &ReviewLayer::trans_stars);
}

ReviewLayer* ReviewLayer::s_instance() { return instanceOf<ReviewLayer>(); }

// Without a running engine the identifier is empty and the address ends at "id=".
std::string ReviewLayer::storePageUrl() {
    Engine* e = Engine::currentOrNull();
    return "market://details?id=" + (e ? e->settings().get("app_id") : std::string());
}

void ReviewLayer::awake() {
    registerInstance(this);
    Ref<ReviewLayer> self(this);
    // Clears earlier listeners before adding its own, so a button has just one action. The
    // callback goes through a Ref and does nothing after the screen is gone.
    auto bind = [&](Button* b, std::function<void(ReviewLayer&)> fn) {
        if (!b) return;
        b->removeAllListeners();
        b->addListener([self, fn] {
            if (ReviewLayer* me = self.get()) fn(*me);
        });
    };
    bind(btn_review.get(), [](ReviewLayer& r) { r.onClickOK(); });
    bind(btn_close.get(), [](ReviewLayer& r) { r.onClickClose(); });
    stars.clear();
    if (GameObject* row = trans_stars.get())
        for (auto& child : row->children()) {
            if (static_cast<int>(stars.size()) == kStarCount) break;
            // A child without an Image still takes a place as an empty entry, so star numbers
            // follow the order of the children.
            stars.emplace_back(child->getComponent<Image>());
            // Read after the append, so the first child gets 1 and the fifth gets 5.
            int n = static_cast<int>(stars.size());
            bind(child->getComponent<Button>(), [n](ReviewLayer& r) { r.onClickStar(n); });
        }
    if (static_cast<int>(stars.size()) != kStarCount)
        Log::error("ReviewLayer: the template has " + std::to_string(stars.size()) + " stars, not 5");
    if (btn_review) btn_review->gameObject()->setActive(false);
}

void ReviewLayer::onDestroy() { unregisterInstance(this); }

void ReviewLayer::start() { countRequest(); }

// Called from both start and remove; counted_ lets only the first call through. The daily key ends
// in the current date, so a second screen on the same day raises its value from 1 to 2, while a
// new day starts again from 0.
void ReviewLayer::countRequest() {
    if (counted_) return;
    counted_ = true;
    LocalDataScript::setLocalData<int32_t>("star3Count", 0);
    const std::string key = "ShowReviewLayerCount_" + CommonUtil::getCurYearMonthDay();
    LocalDataScript::setLocalData<int32_t>(key, LocalDataScript::getLocalData<int32_t>(key, 0) + 1);
}

void ReviewLayer::onClickStar(int _star) {
    if (_star < 1 || _star > kStarCount) return;
    star = _star;
    auto atlas = AtlasUtil::getAtlas_review();
    for (size_t i = 0; i < stars.size(); ++i) {
        Image* img = stars[i].get();
        if (!img || !atlas) continue;
        // With a rating of 3, indexes 0 to 2 get "star_l" and 3 and 4 get "star". All five are
        // redrawn, so a later, lower choice also puts stars out.
        if (auto s = atlas->getSprite(static_cast<int>(i) < star ? "star_l" : "star")) img->setSprite(s);
    }
    if (btn_review) btn_review->gameObject()->setActive(true);
}

void ReviewLayer::onClickOK() {
    // The submit button shows only once a star is chosen.
    if (star < 1) return;
    AnalyticsUtil::LogEventWithParam("click_rate_submit", {{"star", std::to_string(star)}});
    if (star == kStarCount) {
        LocalDataScript::setLocalData<int32_t>("isRate5Star", 1);
        openUrl(storePageUrl());
    }
    onClickClose();
}

void ReviewLayer::onClickClose() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
    remove();
    SetLayerScript* settings = SetLayerScript::s_instance();
    // Opened from the visible settings panel, the screen returns there and the 3D world is left
    // alone; otherwise the world is switched on again.
    if (settings && settings->gameObject()->activeInHierarchy()) return;
    if (GlobalComponent* g = GlobalComponent::s_instance())
        if (GameObject* w = g->world.get()) w->setActive(true);
}

void ReviewLayer::remove() {
    // Closed before its first frame, the request still counts as shown.
    countRequest();
    unregisterInstance(this);
    GameObject::destroy(gameObject());
}

}  // namespace bw
