// A ribbon behind a moving node (TrailRibbon.h) sampled every update in
// scaled game time. Becoming enabled starts a fresh ribbon, so an object
// reused from a pool does not streak from where it was before.
//
// Template: {"type": "Trail", "time": 0.5, "minVertexDistance": 0.1,
//   "startWidth": 0.6, "endWidth": 0, "startColor": "#FFFFFFFF", "endColor": "#FFFFFF00",
//   "emitting": true, "material": "Materials/fx/tuowei", "softFade": 0}
//
// For the renderer: points() after the node's update, oldest first, each with
// its world position, full width and colour; `material` names its look.
#pragma once
#include <string>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/fx/TrailRibbon.h"

namespace bw {

class Trail : public Component {
public:
    static void describe(Fields<Trail>& f);

    TrailSettings settings;
    bool emitting = true;  // off: no new samples; the ribbon fades out
    std::string material;  // resource path of the look; empty = the renderer's plain strip
    // Units over which the ribbon fades out in front of a surface behind it; 0 (a ribbon
    // lying on the road would vanish into it) cuts it there.
    float softFade = 0;

    // Takes the look at the material's resource path; false (logged, the look unchanged)
    // when there is no such material.
    bool setMaterial(const std::string& resPath);
    // Forgets the ribbon at once.
    void clear();
    // The ribbon to draw as of the last update.
    const std::vector<TrailPoint>& points() const { return points_; }
    const TrailRibbon& ribbon() const { return ribbon_; }

    void onEnable() override { clear(); }
    void update(float dt) override;

private:
    TrailRibbon ribbon_;
    std::vector<TrailPoint> points_;
};

}  // namespace bw
