// Lives for the whole process: screen metrics and the scene's shared objects.
#pragma once
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Screen.h"
#include "platform/ui/Text.h"

namespace bw {

class GlobalComponent : public Component {
public:
    static void describe(Fields<GlobalComponent>& f);
    static GlobalComponent* s_instance();

    Ref<GameObject> Canvas_bg;
    Ref<GameObject> Canvas;
    Ref<GameObject> MainWorld;
    Ref<GameObject> UICamera;
    Ref<GameObject> WorldCamera;
    Ref<Text> Text_fps;
    Ref<GameObject> world;
    Ref<GameObject> carPoint;
    Ref<GameObject> mainWorldLight;
    Ref<GameObject> cheku_bg_circle;
    int fpsFlag = 0;
    float liuhaiHeight = 0;
    struct Resolution {
        int width = 0, height = 0;
    } defaultResolution;

    void awake() override;
    void update(float dt) override;
    void onDestroy() override;

    // The device's unique identifier (the player's identity on the leaderboard).
    std::string getUID() const;
    // Unsafe top band in layout units of a 1560-high screen.
    static float computeLiuhaiHeight(int screenHeight, int safeAreaHeight);
    // Whether the debug panel's frame-rate switch is on (the debug panel sets it).
    static bool& fpsSwitch();
};

}  // namespace bw
