// Authoring aid for a tunnel built of bones: when `condition` is set, the
// transforms of its subtree after the first (itself) and before the last
// are laid along its path from startPosTime on, (endPosTime - startPosTime)
// / boneCount seconds apart, each at the path's rotation there (times are
// the author's, over a song of songTime seconds). It then clears the flag,
// so it runs once per setting.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class BezierPath;

class GetPathBlackTunnel : public Component {
public:
    static void describe(Fields<GetPathBlackTunnel>& f);

    bool condition = false;
    Ref<BezierPath> path;
    float songTime = 50;
    float endPosTime = 30;
    float startPosTime = 0;
    int boneCount = 40;

    void update(float dt) override;

private:
    void layBones();
};

}  // namespace bw
