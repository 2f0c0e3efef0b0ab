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
    // Where the swing takes the node (Euler degrees) and its "Camera" child (local position):
    // for the garage, and back for the other tabs. A scene sets them to frame its stand.
    Vec3 shopTurn{0, 45, 0};
    Vec3 shopCamera{0, 0, 9.62f};
    Vec3 homeTurn{0, 0, 0};
    Vec3 homeCamera{0, -0.62f, 13.49f};

    void awake() override;
    void onDestroy() override;
    void update(float dt) override;

    // Swings the showroom for the garage (once, however often the tab is opened).
    void enterShop();
    // Swings it back (once, however often the tab is left).
    void exitShop();
    bool isInShop() const { return inShop_; }
    // Puts the camera where the open tab frames the stand, unless a swing is taking it there.
    void placeCamera();

private:
    // Turns the node to `euler` and moves its "Camera" child to `cameraPos`, replacing any swing under way.
    void swing(Vec3 euler, Vec3 cameraPos);

    bool inShop_ = false;
    Tween turnTween_, cameraTween_;
};

}  // namespace bw
