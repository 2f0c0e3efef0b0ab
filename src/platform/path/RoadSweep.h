// Sweeps a road's cross-section along a curve into a textured mesh.
//
// The cross-section, in the curve's frame (x right, y up): a slab `width`
// wide (plus the kerbs) whose top lies on the curve and which reaches
// `thickness` below it (0 = a flat ribbon), and, when kerbWidth > 0, a kerb
// `kerbWidth` wide and `kerbHeight` high on each side outside the width.
// Rings of vertices stand every `spacing` or less (evenly, the last at the
// end); each face of the cross-section has its own vertices so edges stay
// sharp. Texture: v = distance / tileLength, so a texture scrolls with
// distance and repeats once per tile; u runs 0 -> 1 across the driving width
// on the top and bottom faces, and height / width on the sides. Open curves
// get end caps when the road has thickness.
#pragma once
#include "platform/path/BezierCurve.h"
#include "platform/path/TexturedMesh.h"

namespace bw {

struct RoadShape {
    float width = 10;
    float thickness = 0.5f;
    float kerbWidth = 0;
    float kerbHeight = 0.25f;
    float spacing = 1;
    float tileLength = 25;
};

// Builds the road mesh for `curve` in the curve's own space; empty for a curve of no length.
TexturedMesh sweepRoad(const BezierCurve& curve, const RoadShape& shape);

}  // namespace bw
