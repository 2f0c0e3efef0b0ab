// Offers coins (type 1) or diamonds (type 2) for a rewarded video; opened by
// the add buttons of the top bars. It stays open after a reward, so the player
// can watch again.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class Button;
class Image;
class Text;

class GetWealthLayer : public Component {
public:
    static void describe(Fields<GetWealthLayer>& f);
    // The pop-up while it is open, or null.
    static GetWealthLayer* s_instance();
    // Opens the pop-up with the offer of `_type` (see init); its object, or null when it cannot open.
    static GameObject* open(int _type);

    Ref<GameObject> bg;  // the panel that pops in and out
    Ref<Image> img_icon;
    Ref<Image> img_mini_icon;
    Ref<Text> text_count;
    Ref<Text> text_title;
    Ref<Button> btn_get;
    Ref<Button> btn_close;

    int type = 1;  // 1 coins, 2 diamonds
    int addGoldCount = 200;
    int addDiamondCount = 10;

    // Shows the offer of `_type` (1 coins, 2 diamonds) and switches the 3D world off.
    void init(int _type);
    void onClickAd();
    void onClickClose();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void onAdResult(bool watched);

    bool closing_ = false;
    bool adPending_ = false;
};

}  // namespace bw
