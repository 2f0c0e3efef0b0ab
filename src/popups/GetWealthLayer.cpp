/*
 * Pays out coins or diamonds for a watched video. open builds the pop-up through the layer manager
 * and hands the requested type to init, which fills in the texts and pictures and switches the 3D
 * world off. A press on the video button sets adPending_, and the answer comes back through
 * onAdResult, which pays and clears the flag for another round. Closing is refused while an answer
 * is pending; once the closing animation is done, the object is destroyed and the world comes back
 * on.
 */
#include "popups/GetWealthLayer.h"

#include "audio/AudioScript.h"
#include "frame/GlobalComponent.h"
#include "frame/Instance.h"
#include "frame/LayerManager.h"
#include "frame/ToastScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/PopupArt.h"
#include "profile/GameData.h"
#include "services/AdVideoUtil.h"
#include "util/AtlasUtil.h"
#include "util/LanguageManager.h"

namespace bw {

namespace {

// The image keeps its present picture unless the atlas, the image and the named sprite are all
// there.
void setCommonSprite(const Ref<Image>& img, const std::string& name) {
    Image* i = img.get();
    auto atlas = AtlasUtil::getAtlas_common();
    if (auto sprite = atlas && i ? atlas->getSprite(name) : nullptr) i->setSprite(sprite);
}

}  // namespace

void GetWealthLayer::describe(Fields<GetWealthLayer>& f) {
    f.ref("bg", &GetWealthLayer::bg)
        .ref("img_icon", &GetWealthLayer::img_icon)
        .ref("img_mini_icon", &GetWealthLayer::img_mini_icon)
        .ref("text_count", &GetWealthLayer::text_count)
        .ref("text_title", &GetWealthLayer::text_title)
        .ref("btn_get", &GetWealthLayer::btn_get)
        .ref("btn_close", &GetWealthLayer::btn_close)
        .add("addGoldCount", &GetWealthLayer::addGoldCount)
        .add("addDiamondCount", &GetWealthLayer::addDiamondCount);
}

GetWealthLayer* GetWealthLayer::s_instance() { return instanceOf<GetWealthLayer>(); }

GameObject* GetWealthLayer::open(int _type) {
    // The lambda holds _type by reference, so it is valid only while open is still running.
    return LayerManager::showLayerWith<GetWealthLayer>(LayerManager::Layer::GetWealthLayer, false, "GetWealthLayer",
                                                       [&](GetWealthLayer& w) { w.init(_type); });
}

void GetWealthLayer::awake() {
    registerInstance(this);
    PopupArt::bindClick(btn_get.get(), this, &GetWealthLayer::onClickAd);
    PopupArt::bindClick(btn_close.get(), this, &GetWealthLayer::onClickClose);
}

void GetWealthLayer::start() { LayerManager::layerShowAni(bg.get()); }

void GetWealthLayer::onDestroy() { unregisterInstance(this); }

void GetWealthLayer::init(int _type) {
    // An unknown type falls back to coins, so type is 1 or 2 from here on and the later tests need
    // only compare with 1.
    if (_type != 1 && _type != 2) {
        Log::error("GetWealthLayer.init: unknown type " + std::to_string(_type) + ", coins offered");
        _type = 1;
    }
    type = _type;
    bool coins = type == 1;
    // With the default amounts, type 1 shows "x200" and type 2 shows "x10".
    if (Text* t = text_count.get())
        t->setText(std::string("x").append(std::to_string(coins ? addGoldCount : addDiamondCount)));
    if (Text* t = text_title.get()) t->setText(LanguageManager::getValueByKey(coins ? "free_coins" : "free_diamonds"));
    setCommonSprite(img_icon, coins ? "iconGold_1" : "iconGold_2");
    setCommonSprite(img_mini_icon, coins ? "icon_1" : "icon_2");
    if (GlobalComponent* g = GlobalComponent::s_instance())
        if (GameObject* w = g->world.get()) w->setActive(false);
}

void GetWealthLayer::onClickAd() {
    if (closing_ || adPending_) return;
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
    // The callback holds a Ref instead of a bare pointer, so an answer that arrives after the
    // pop-up is gone finds null and pays nothing.
    Ref<GetWealthLayer> self(this);
    bool shown = AdVideoUtil::ShowOrSayNoAd(
        gameObject(), btn_get.get(),
        [self](bool watched) {
            if (GetWealthLayer* me = self.get()) me->onAdResult(watched);
        },
        type == 1 ? "coin" : "diamond", "GetWealthLayer");
    // Without a video no answer is due; setting the flag anyway would block both buttons for good.
    if (!shown) return;
    adPending_ = true;
}

void GetWealthLayer::onAdResult(bool watched) {
    // Each accepted answer uses up the flag, so a repeated answer cannot pay twice.
    if (!adPending_) return;
    adPending_ = false;
    if (!watched) return;
    if (type == 1) {
        GameData::changeGold(addGoldCount, "ad");
        ToastScript::show(LanguageManager::getValueByKey("item_2") + "+" + std::to_string(addGoldCount));
    } else {
        GameData::changeDiamond(addDiamondCount, "ad");
        ToastScript::show(LanguageManager::getValueByKey("item_3") + "+" + std::to_string(addDiamondCount));
    }
}

void GetWealthLayer::onClickClose() {
    // A video on screen is answered to this pop-up: it stays until the answer is in.
    if (closing_ || adPending_) return;
    // Set before the animation starts, so further taps on either button are ignored while the
    // panel moves out.
    closing_ = true;
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
    Ref<GameObject> self(gameObject());
    LayerManager::layerCloseAni(bg.get(), [self] {
        if (GameObject* obj = self.get()) {
            if (GetWealthLayer* me = obj->getComponent<GetWealthLayer>()) unregisterInstance(me);
            GameObject::destroy(obj);
        }
        // Stands outside the check above: the world must come back on even if the pop-up's object
        // is already gone.
        if (GlobalComponent* g = GlobalComponent::s_instance())
            if (GameObject* w = g->world.get()) w->setActive(true);
    });
}

}  // namespace bw
