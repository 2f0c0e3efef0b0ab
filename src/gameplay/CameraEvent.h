// Events raised by the main camera's animations, on the camera animator's
// node: the end of the start animation ("startAniEnd") starts the run, the
// end of the finish animation ("finishAniEnd") shows the finish and leads to
// the end of the run, and "onInvokeOver" ends the run as a success.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace bw {

class CameraEvent : public Component {
public:
    void onAnimationEvent(const std::string& name, int intArg) override;

    // The start animation ended: Ready -> Gaming.
    void startAniEnd();
    // The finish animation ended: the banner, the wheel or the timed end of the run.
    void finishAniEnd();
    // Ends the run as a success.
    void onInvokeOver();
};

}  // namespace bw
