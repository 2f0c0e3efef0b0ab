// A frame-rate read-out that can be dropped into any scene: it makes its own
// text near the top centre of the screen.
#pragma once
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace bw {

class ShowFPS : public Component {
public:
    static void describe(Fields<ShowFPS>& f);

    float refreshDur = 0.5f;
    Ref<Text> text;

    void start() override;
    void update(float dt) override;

    // Frames a counted read-out waits between two refreshes.
    static constexpr int kRefreshFrames = 8;
    // The frame-counted read-out of a debug build: counts `framesLeft` down and,
    // on the frame after it reached 0, answers true and starts it again at
    // kRefreshFrames, so the read-out changes every ninth frame.
    static bool countDown(int& framesLeft);

private:
    float sinceRefresh_ = 0;
};

}  // namespace bw
