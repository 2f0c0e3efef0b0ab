// Component "BoxCollider": a box in its node's space. Template fields:
// "center" [x,y,z] (0,0,0), "size" [x,y,z] (1,1,1), "isTrigger" (false),
// "body" (false: set on the one that moves, such as the car's trigger volume),
// and the usual "enabled".
#pragma once
#include "platform/assets/ComponentRegistry.h"
#include "platform/physics/Collider.h"

namespace bw {

class BoxCollider : public Collider {
public:
    static void describe(Fields<BoxCollider>& f);

    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

protected:
    // The box through the node's transform, scale included.
    Obb computeWorldBox() const override;
    bool shapeChanged() const override;

private:
    mutable Vec3 builtCenter_, builtSize_;
    mutable bool built_ = false;
};

}  // namespace bw
