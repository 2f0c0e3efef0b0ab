// An invisible full-screen cover that swallows touches while it is active.
#pragma once
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class BlockTouch : public Component {
public:
    static BlockTouch* s_instance();
    void awake() override;
    void start() override;
    void onDestroy() override;
    void setIsShow(bool isShow);
};

}  // namespace bw
