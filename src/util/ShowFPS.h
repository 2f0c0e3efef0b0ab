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

private:
    float sinceRefresh_ = 0;
};

}  // namespace bw
