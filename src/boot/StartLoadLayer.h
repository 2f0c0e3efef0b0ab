// The start-up screen: brings services, profile and switches up in a fixed
// order, loads the home screen's template behind a progress bar, then hands
// over to the home screen and removes itself.
#pragma once
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace bw {

class StartLoadLayer : public Component {
public:
    static void describe(Fields<StartLoadLayer>& f);
    static StartLoadLayer* s_instance();

    Ref<Text> text_tip;
    Ref<Text> text_progress;
    Ref<Rect> img_progress;
    float targetLoadAssetsProgress = 0;
    float curLoadAssetsProgress = 0;
    bool isLoadAssets = false;

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    void onHomeTemplate(TemplatePtr tpl);
    void createHome();
    // Progress in whole hundredths, so the bar reaches exactly 100 %.
    int curSteps_ = 0;
    int targetSteps_ = 0;
    bool handedOver_ = false;
};

}  // namespace bw
