// Remembers the local transforms along an object's parent chain, so that
// whatever is computed from its world transform (a collider's world box) can
// be reused while nothing on the chain moved: comparing the chain is several
// times cheaper than composing its matrices.
#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace bw {

class GameObject;

class TransformStamp {
public:
    // Records the chain of `leaf`; answers whether it differs from the one
    // recorded last time (always true on the first call).
    bool update(const GameObject* leaf);

private:
    struct Link {
        const GameObject* node;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    bool matches(const GameObject* leaf) const;
    std::vector<Link> chain_;
    bool recorded_ = false;
};

}  // namespace bw
