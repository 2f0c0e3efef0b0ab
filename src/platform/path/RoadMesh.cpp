/*
 * Hands the template-set sizes and the sibling BezierPath's curve to sweepRoad and keeps the
 * resulting mesh. Editing a field or the path later leaves the mesh as it was until rebuild() runs
 * again; color takes no part in the sweep.
 */
#include "platform/path/RoadMesh.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/path/BezierPath.h"

namespace bw {

void RoadMesh::describe(Fields<RoadMesh>& f) {
    f.add("width", &RoadMesh::width).add("thickness", &RoadMesh::thickness);
    f.add("kerbWidth", &RoadMesh::kerbWidth).add("kerbHeight", &RoadMesh::kerbHeight);
    f.add("spacing", &RoadMesh::spacing).add("tileLength", &RoadMesh::tileLength).add("color", &RoadMesh::color);
}

void RoadMesh::awake() {
    // A node without a path is passed over quietly here, while a direct rebuild() logs an error.
    if (gameObject()->getComponent<BezierPath>()) rebuild();
}

void RoadMesh::rebuild() {
    mesh_.clear();
    // Counted before the path check, so a rebuild that ends with an empty mesh also shows as a
    // change.
    ++version_;
    const BezierPath* path = gameObject() ? gameObject()->getComponent<BezierPath>() : nullptr;
    if (!path) {
        Log::error("RoadMesh.rebuild: no BezierPath on '" + (gameObject() ? gameObject()->name() : "?") + "'");
        return;
    }
    if (spacing <= 0 || tileLength <= 0)
        Log::warn(strf("RoadMesh.rebuild: spacing ", spacing, " and tile length ", tileLength,
                       " must be above 0; 1 is used instead"));
    mesh_ = sweepRoad(path->curve(), {width, thickness, kerbWidth, kerbHeight, spacing, tileLength});
}

}  // namespace bw
