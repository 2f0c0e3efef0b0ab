// The pop-up of a coin purchase that failed for lack of coins on an item that
// can also be unlocked by a rewarded video: it shows the item, the coins
// against the price, and offers the video through the calling screen's own
// advertisement button.
#pragma once
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "profile/Consts.h"

namespace bw {

class Button;

class GoldNotEnoughLayer : public Component {
public:
    static void describe(Fields<GoldNotEnoughLayer>& f);
    // The pop-up while it is open, or null.
    static GoldNotEnoughLayer* s_instance();

    Ref<GameObject> panel_song;
    Ref<GameObject> panel_car;
    Ref<GameObject> panel_paint;
    Ref<GameObject> panel_sticker;
    Ref<GameObject> panel_wheel;
    Ref<Button> btn_ad;
    Ref<Button> btn_close;

    GoldNotEnoughType goldNotEnoughType = GoldNotEnoughType::Song;
    int id = 0;
    Ref<Button> obj_btn;  // the caller's advertisement-unlock button

    // Shows the kind's panel filled for item `id`; `_obj_btn` is pressed by onClickAd.
    void init(GoldNotEnoughType _goldNotEnoughType, int _id, Button* _obj_btn);
    // Presses the caller's advertisement button, then closes.
    void onClickAd();
    void onClickClose();

    // "Song", "Car", "Paint", "Sticker", "Wheel".
    static std::string typeName(GoldNotEnoughType type);

    void awake() override;
    void onDestroy() override;

private:
    GameObject* panelOf(GoldNotEnoughType type) const;
    void remove();
};

}  // namespace bw
