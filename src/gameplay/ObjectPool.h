// Templates preloaded for a run and the pools of short-lived run objects.
// The boot also parks the home screen's template here.
#pragma once
#include "platform/assets/Resources.h"

namespace bw {

class ObjectPool {
public:
    static ObjectPool& getInstance();

    // Template slots (the run's six, and four the run does not use).
    TemplatePtr gameLayer_template;
    TemplatePtr gameUILayer_template;
    TemplatePtr scene_template;
    TemplatePtr airPlane_template;
    TemplatePtr laser1_template;
    TemplatePtr laser2_template;
    TemplatePtr mainLayer_template;
    TemplatePtr rewardLayer_template;
    TemplatePtr hero_template;
    TemplatePtr arch_template;
};

}  // namespace bw
