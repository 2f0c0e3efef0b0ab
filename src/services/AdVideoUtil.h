// Rewarded videos: a screen asks for one and is told, on a later frame,
// whether the player watched it to the end.
#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace bw {

class Button;
class GameObject;

class AdVideoUtil : public Component {
public:
    using Callback = std::function<void(bool isWatchAdEnd)>;

    // The single object, once the scene made it.
    static AdVideoUtil* s_instance();

    // Requests a rewarded video for `_sourceObj` (the requesting screen); `_btn_reqAd`
    // (may be null) is kept disabled while the video shows. False means none can be
    // shown now and `callback` will never run; true means `callback` runs exactly once,
    // on a later frame, with whether the video was watched to the end, and not at all
    // when the requesting screen is gone by then. `_from` and `_scene` are the
    // request's type and placement for analytics.
    static bool Show(GameObject* _sourceObj, Button* _btn_reqAd, Callback callback, const std::string& _from,
                     const std::string& _scene);
    // Show, and when it answers false the "no_ad" toast every screen gives for a video
    // that cannot be shown now.
    static bool ShowOrSayNoAd(GameObject* _sourceObj, Button* _btn_reqAd, Callback callback, const std::string& _from,
                              const std::string& _scene);
    // Whether a requested video is on screen now (from Show until the SDK hides it).
    static bool isShowing();
    // Closes the video on screen as failed when its closing notice is overdue (see
    // AdUnitCycle::overdue): the screen hears "not watched" unless the reward notice
    // came, the button comes back and the unit loads again. AdManager calls it every frame.
    static void giveUpIfOverdue();
    // Registers for the SDK's rewarded notices and starts the first load; called by
    // AdManager once the SDK is ready.
    static void setUp();
    // Load failures in a row since the last successful load.
    static int reqFailCount();

    void awake() override;
    void onDestroy() override;
};

}  // namespace bw
