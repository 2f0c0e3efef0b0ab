/*
 * Shows the player's battle-pass level and experience in a pop-up. start reads the values from
 * PassTicketLayer once, so later changes do not appear while it is open; the close button destroys
 * the whole object.
 */
#include "pass/BPRewardLayer.h"

#include <algorithm>

#include "frame/Instance.h"
#include "frame/LayerManager.h"
#include "pass/PassTicketLayer.h"
#include "pass/PassTicketLinks.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace bw {

void BPRewardLayer::describe(Fields<BPRewardLayer>& f) {
    f.ref("bg", &BPRewardLayer::bg)
        .ref("btn_close", &BPRewardLayer::btn_close)
        .ref("text_lv", &BPRewardLayer::text_lv)
        .ref("text_exp", &BPRewardLayer::text_exp)
        .ref("progress_front", &BPRewardLayer::progress_front);
}

BPRewardLayer* BPRewardLayer::s_instance() { return instanceOf<BPRewardLayer>(); }

void BPRewardLayer::awake() {
    registerInstance(this);
    if (Button* b = btn_close.get()) {
        Ref<BPRewardLayer> self(this);
        // Clears earlier listeners so that one click runs onClickClose once.
        b->removeAllListeners();
        b->addListener([self] {
            if (BPRewardLayer* me = self.get()) me->onClickClose();
        });
    }
}

void BPRewardLayer::onDestroy() { unregisterInstance(this); }

void BPRewardLayer::start() {
    int level = PassTicketLayer::getCurLevel();
    int exp = PassTicketLayer::getStoredExp();
    int need = PassTicketLayer::getNeedExp(level);
    // Levels count from 0 inside and from 1 on screen: level 0 shows as 1.
    if (Text* t = text_lv.get()) t->setText(std::to_string(level + 1));
    if (Text* t = text_exp.get()) t->setText(std::to_string(exp) + "/" + std::to_string(need));
    if (GameObject* bar = progress_front.get())
        if (Rect* r = bar->getComponent<Rect>()) {
            // 250 of 1000 fills a quarter of the bar. A need of 0 shows it full instead of
            // dividing by zero, and the clamp keeps surplus experience inside the bar's width.
            float share = need > 0 ? static_cast<float>(static_cast<double>(exp) / need) : 1.0f;
            r->size = {std::clamp(share, 0.0f, 1.0f) * kBarWidth, kBarHeight};
        }
    if (GameObject* card = bg.get()) LayerManager::layerShowAni(card);
}

void BPRewardLayer::onClickClose() {
    // A second click must not play the sound and destroy the object again.
    if (closing_) return;
    closing_ = true;
    PassTicketLinks::playSound_btn();
    // Unregistered here already, so s_instance stops handing out a closing layer without waiting
    // for onDestroy.
    unregisterInstance(this);
    GameObject::destroy(gameObject());
}

}  // namespace bw
