/*
 * Puts one reward on screen and closes on a tap; it only displays, and the profile is never
 * touched here. show obtains the layer from LayerManager and passes the reward to init, which
 * picks the picture, scale and text by kind. The paint swatch and the icon take turns: awake hides
 * the swatch, and init swaps the two for a Paint reward, so awake has to come before init.
 */
#include "popups/ShowRewardLayer.h"

#include "audio/AudioScript.h"
#include "config/SongListEntity.h"
#include "frame/Instance.h"
#include "frame/LayerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/PopupArt.h"

namespace bw {

void ShowRewardLayer::describe(Fields<ShowRewardLayer>& f) {
    f.ref("img_icon", &ShowRewardLayer::img_icon)
        .ref("paint", &ShowRewardLayer::paint)
        .ref("desc", &ShowRewardLayer::desc)
        .ref("btn_get", &ShowRewardLayer::btn_get);
}

ShowRewardLayer* ShowRewardLayer::s_instance() { return instanceOf<ShowRewardLayer>(); }

ShowRewardLayer* ShowRewardLayer::show(MaterialItems materialItems, int id, int count) {
    GameObject* obj = LayerManager::showLayer(LayerManager::Layer::ShowRewardLayer, false);
    ShowRewardLayer* layer = obj ? obj->getComponent<ShowRewardLayer>() : nullptr;
    // Covers both a layer that did not open and an object that lacks this component, so callers
    // test one null.
    if (!layer) {
        Log::error("ShowRewardLayer.show: the pop-up cannot open");
        return nullptr;
    }
    layer->init(materialItems, id, count);
    return layer;
}

void ShowRewardLayer::awake() {
    registerInstance(this);
    if (GameObject* p = paint.get()) p->setActive(false);
    PopupArt::bindClick(btn_get.get(), this, &ShowRewardLayer::onClickGet);
}

void ShowRewardLayer::onDestroy() { unregisterInstance(this); }

void ShowRewardLayer::init(MaterialItems materialItems, int id, int count) {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound("reward", 1.0f);
    Image* icon = img_icon.get();
    auto setScale = [icon](float s) {
        if (icon) icon->gameObject()->transform().setLocalScale({s, s, 1});
    };
    auto setDesc = [this](const std::string& text) {
        if (Text* t = desc.get()) t->setText(text);
    };
    // Starts true so that a kind without its own case, such as Chest, logs no warning.
    bool shown = true;
    switch (materialItems) {
        case MaterialItems::Car: shown = PopupArt::setCarIcon(icon, id); break;
        case MaterialItems::Sticker:
            shown = PopupArt::setShopIcon(icon, "sticker" + std::to_string(id), true);
            setScale(2);
            break;
        case MaterialItems::Wheel:
            shown = PopupArt::setShopIcon(icon, "wheel" + std::to_string(id), true);
            setScale(1.5f);
            break;
        case MaterialItems::Paint:
            shown = PopupArt::setPaintCan(paint.get(), id);
            // On failure the icon stays on and the swatch stays hidden. The unchecked paint.get()
            // below relies on setPaintCan failing when the swatch is absent.
            if (!shown) break;
            if (icon) icon->gameObject()->setActive(false);
            paint.get()->setActive(true);
            break;
        case MaterialItems::Song: {
            const SongListData* song = SongListEntity::getInstance().getDataBySongId(id);
            shown = PopupArt::setSongIcon(icon, id);
            setScale(1.5f);
            // An id missing from the song table leaves the text as it was.
            if (song) setDesc(song->song_name);
            break;
        }
        case MaterialItems::Gold:
            shown = PopupArt::setPassIcon(icon, "gold_" + std::to_string(id));
            setScale(1.5f);
            // Gold alone uses count: 250 coins read "x250", while id selects the picture.
            setDesc(std::string("x").append(std::to_string(count)));
            break;
        default: break;
    }
    if (!shown)
        Log::warn("ShowRewardLayer.init: no picture for kind " + std::to_string(static_cast<int>(materialItems)) +
                  " id " + std::to_string(id));
}

void ShowRewardLayer::onClickGet() {
    // A second tap must not destroy the object twice. Unregistering right away, ahead of
    // onDestroy, stops s_instance from handing out a pop-up that is closing.
    if (closing_) return;
    closing_ = true;
    unregisterInstance(this);
    GameObject::destroy(gameObject());
}

}  // namespace bw
