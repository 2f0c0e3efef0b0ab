// Shows one reward the player has just received (battle-pass steps, chests):
// its picture and, for songs and coins, a line of text.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "profile/Consts.h"

namespace bw {

class Button;
class Image;
class Text;

class ShowRewardLayer : public Component {
public:
    static void describe(Fields<ShowRewardLayer>& f);
    // The pop-up while it is open, or null.
    static ShowRewardLayer* s_instance();

    Ref<Image> img_icon;
    Ref<GameObject> paint;  // the colour swatch, with its child "color"
    Ref<Text> desc;
    Ref<Button> btn_get;

    // Opens the pop-up and shows the reward in one step; null when it cannot open.
    static ShowRewardLayer* show(MaterialItems materialItems, int id, int count);
    // Shows `count` of item `id` of kind `materialItems`.
    void init(MaterialItems materialItems, int id, int count);
    // Closes the pop-up.
    void onClickGet();

    void awake() override;
    void onDestroy() override;

private:
    bool closing_ = false;
};

}  // namespace bw
