// The rhythm strip: a row of markers that runs ahead of the car along the
// road, 0.2 s of song apart, starting `startPosTime` ahead of the clock. It
// is repositioned every 15th frame, only while the run is going, and stops
// for good once a marker reaches the end of the song. The first transform
// (the strip itself) and the last one of its subtree stay where they are.
#pragma once
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class GetPathRhythm : public Component {
public:
    static void describe(Fields<GetPathRhythm>& f);

    float startPosTime = 0;                     // seconds ahead of the car where the strip begins
    std::vector<Ref<GameObject>> childrenList;  // its subtree, itself first, depth first
    int frame = 0;
    bool isCanMove = true;
    Vec3 startPos;

    // Seconds of song between two markers.
    static constexpr float kSpacing = 0.2f;
    // Frames between two repositionings.
    static constexpr int kEveryFrames = 15;

    void start() override;
    void update(float dt) override;

private:
    void move();
};

}  // namespace bw
