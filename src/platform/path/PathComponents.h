// Registers the path components ("BezierPath", "RoadMesh") with the template loader.
#pragma once

namespace bw {

// Makes "BezierPath" and "RoadMesh" available to templates (safe to call more than once).
void registerPathComponents();

}  // namespace bw
