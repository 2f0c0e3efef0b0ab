// Full-screen interstitials between screens ("settlement", "homepage").
#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace bw {

class GameObject;

class AdPageUtil : public Component {
public:
    // The single object, once the scene made it (null before and after).
    static AdPageUtil* s_instance();

    // Requests an interstitial of type `_from`. True when one is being shown now;
    // false at once when none can be (gated device, advertising switched off, SDK not
    // ready, nothing loaded), and the caller goes on without waiting.
    static bool Show(const std::string& _from);
    // The type of the interstitial last asked for by a successful Show ("" before any).
    static const std::string& reqFrom();
    // Whether an interstitial is on screen now.
    static bool isShowing();
    // Runs `fn` once, when the interstitial on screen now is closed, provided `owner`
    // still exists then: a screen that held something back while the interstitial was
    // up (the settlement's star animation) resumes it here. Replaces an earlier one.
    static void setHiddenListener(GameObject* owner, std::function<void()> fn);

    // Closes the interstitial on screen as failed when its closing notice is overdue (see
    // AdUnitCycle::overdue): the unit loads again and a waiting screen goes on.
    // AdManager calls it every frame.
    static void giveUpIfOverdue();
    // Registers for the SDK's interstitial notices and starts the first load; called by
    // AdManager once the SDK is ready.
    static void setUp();
    // Load failures in a row since the last successful load.
    static int reqFailCount();

    void awake() override;
    void onDestroy() override;
};

}  // namespace bw
