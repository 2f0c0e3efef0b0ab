// Turns the home screen's 3D showroom while the player drags across its touch
// area, and swings it towards the camera while the garage tab is open.
#pragma once
#include "platform/anim/Tween.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class RotateControl : public Component {
public:
    static void describe(Fields<RotateControl>& f);
    static RotateControl* s_instance();

    Ref<GameObject> player_touch_content;
    float before_x = 0;

    void awake() override;
    void onDestroy() override;
    void update(float dt) override;

    // Swings the showroom for the garage (once, however often the tab is opened).
    void enterShop();
    // Swings it back (once, however often the tab is left).
    void exitShop();
    bool isInShop() const { return inShop_; }

private:
    // Turns the node to `euler` and moves its "Camera" child to `cameraPos`, replacing any swing under way.
    void swing(Vec3 euler, Vec3 cameraPos);

    bool inShop_ = false;
    Tween turnTween_, cameraTween_;
};

}  // namespace bw
