// Component "RoadMesh": the road swept along the BezierPath on the same node,
// as a textured mesh in that node's space (see RoadSweep.h for its shape and
// texture coordinates). Built when it awakes and again on rebuild().
//
// Template fields: "width" (10), "thickness" (0.5), "kerbWidth" (0 = none),
// "kerbHeight" (0.25), "spacing" (1, the longest step between rings),
// "tileLength" (25, the distance over which the texture repeats once),
// "color" (the road's tint, white).
#pragma once
#include <cstdint>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/path/RoadSweep.h"
#include "platform/path/TexturedMesh.h"

namespace bw {

class RoadMesh : public Component {
public:
    static void describe(Fields<RoadMesh>& f);

    float width = 10;
    float thickness = 0.5f;
    float kerbWidth = 0;
    float kerbHeight = 0.25f;
    float spacing = 1;
    float tileLength = 25;
    Color color{1, 1, 1, 1};

    void awake() override;
    // Sweeps the mesh again from the path as it is now; logs and leaves an empty mesh when there is no path.
    void rebuild();
    // The mesh of the last rebuild, in this node's space.
    const TexturedMesh& mesh() const { return mesh_; }
    // Goes up by one on every rebuild, so a renderer knows when to upload the mesh again.
    uint64_t version() const { return version_; }

private:
    TexturedMesh mesh_;
    uint64_t version_ = 0;
};

}  // namespace bw
