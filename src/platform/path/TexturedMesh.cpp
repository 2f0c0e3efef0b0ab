/*
 * Keeps the vertex lists the same length and settles the winding of each triangle on its own, so
 * callers may pass corners in either direction.
 */
#include "platform/path/TexturedMesh.h"

namespace bw {

uint32_t TexturedMesh::addVertex(Vec3 p, Vec3 n, Vec2 uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
}

void TexturedMesh::addTriangle(uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
    Vec3 pa = positions[a];
    Vec3 face = cross(positions[b] - pa, positions[c] - pa);
    // A positive dot means the corners wind the wrong way, and swapping two of them reverses it. A
    // triangle of no area gives 0 and keeps its order.
    if (dot(face, outward) > 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

void TexturedMesh::addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 outward) {
    addTriangle(a, b, c, outward);
    addTriangle(a, c, d, outward);
}

void TexturedMesh::clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    indices.clear();
}

}  // namespace bw
