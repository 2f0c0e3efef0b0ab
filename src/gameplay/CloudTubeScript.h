// The road lights: a smashed block that names a road light ("r-g-b-a&r-g-b-a")
// lights the left and the right side of the road in its two colours, and both
// fade out, the alpha falling by 2 a second, so a light shown at full strength
// is gone in half a second.
//
// The colours are the world shader's "_ColorL" and "_ColorR" of every road
// surface at or under this node, gathered when the component is created.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bw {

class MeshRenderer;

class CloudTubeScript : public Component {
public:
    static constexpr float kFadePerSecond = 2.0f;

    // The road lights of the run in progress, or null.
    static CloudTubeScript* s_instance();

    std::vector<Ref<MeshRenderer>> material_list;  // the road surfaces that carry the lights

    // Shows the two colours of a road light; a malformed one is toasted.
    void show(const std::string& roadLight);

    void awake() override;
    void update(float dt) override;
    void onDestroy() override;
};

}  // namespace bw
