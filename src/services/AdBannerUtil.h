// The banner strip at the bottom centre of the screen.
#pragma once

#include "platform/core/Component.h"

namespace bw {

class AdBannerUtil : public Component {
public:
    // The single object, once the scene made it (null before and after).
    static AdBannerUtil* s_instance();

    // Shows the banner; does nothing on a gated device, with advertising switched off,
    // or before the SDK is ready.
    static void show();
    // Hides the banner; asked of the SDK even when it never started, except on a gated
    // device or with advertising switched off.
    static void hide();
    // Whether the banner is asked to be on screen now.
    static bool isShown();

    // Registers for the SDK's banner notices and creates the banner at the bottom
    // centre; called by AdManager once the SDK is ready.
    static void setUp();

    void awake() override;
    void onDestroy() override;
};

}  // namespace bw
