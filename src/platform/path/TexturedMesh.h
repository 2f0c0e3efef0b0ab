// A triangle mesh with texture coordinates, built on the CPU for the renderer:
// positions, normals and uvs share one index; three indices per triangle.
// Winding follows the renderer's rule for this left-handed space: for a
// triangle (a, b, c), cross(b - a, c - a) points into the surface, against
// its outward normal, so front faces appear counter-clockwise on screen.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace bw {

struct TexturedMesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // one per position
    std::vector<Vec2> uvs;      // one per position
    std::vector<uint32_t> indices;

    // Adds a vertex; answers its index.
    uint32_t addVertex(Vec3 p, Vec3 n, Vec2 uv);
    // Adds a triangle wound so that it faces along `outward`.
    void addTriangle(uint32_t a, uint32_t b, uint32_t c, Vec3 outward);
    // Adds the quad a-b-c-d (corners in order round it) as two triangles facing along `outward`.
    void addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 outward);
    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    // Empties every list.
    void clear();
};

}  // namespace bw
