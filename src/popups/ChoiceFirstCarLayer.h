// The very first screen of a new player: two cars to choose from; the chosen
// one is unlocked, put in the showroom and driven in the first guided run.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class Button;
class Image;

class ChoiceFirstCarLayer : public Component {
public:
    static void describe(Fields<ChoiceFirstCarLayer>& f);
    // The pop-up while it is open, or null.
    static ChoiceFirstCarLayer* s_instance();

    int car1_id = 3;  // the left car
    int car2_id = 5;  // the right car
    Ref<Image> icon1;
    Ref<Image> icon2;
    Ref<Button> btn_left;
    Ref<Button> btn_right;

    // Takes the left car when `isLfet`, else the right one, and starts the first guided run.
    void onClickChoice(bool isLfet);

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    bool chosen_ = false;
};

}  // namespace bw
