/*
 * Binds each path component type to the name that templates use for it, in the shared
 * ComponentRegistry.
 */
#include "platform/path/PathComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/path/BezierPath.h"
#include "platform/path/RoadMesh.h"

namespace bw {

void registerPathComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<BezierPath>("BezierPath");
    r.add<RoadMesh>("RoadMesh");
}

}  // namespace bw
