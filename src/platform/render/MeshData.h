// Triangle mesh data on the CPU: positions, normals, texture coordinates and
// triangle indices in the engine's space. Texture v runs down the picture
// (v 0 is its top row); coordinates outside 0..1 repeat it. Front faces appear counter-clockwise on the screen: for
// a triangle (a, b, c), cross(b - a, c - a) points into the surface, against
// its outward normal (left-handed space).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace bw {

enum class Primitive { Cube, Plane, Quad, Sphere, Cylinder };

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;      // one per position
    std::vector<Vec2> uvs;          // one per position; missing ones read (0, 0)
    std::vector<uint32_t> indices;  // three per triangle

    // Adds a vertex; answers its index.
    uint32_t addVertex(Vec3 p, Vec3 n, Vec2 uv = {0, 0});
    // Adds a triangle, wound so that it faces along `outward`.
    void addTriangle(uint32_t a, uint32_t b, uint32_t c, Vec3 outward);
    size_t triangleCount() const { return indices.size() / 3; }

    // The built-in primitives (sizes in MeshRenderer.h).
    static MeshData primitive(Primitive kind);
};

}  // namespace bw
