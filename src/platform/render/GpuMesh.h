// A mesh on the GPU for the instanced world shader: interleaved position,
// normal and texture coordinate, triangle indices, and the vertex layout that
// reads the per-instance data from a shared buffer. It knows its bounds, and a
// long mesh (a road) is cut into runs of triangles that each know theirs, so
// the part out of view can be left undrawn.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace bw {

struct GpuMesh {
    struct Chunk {
        int firstIndex, indexCount;
        Vec3 centre;  // bounds in the mesh's own space
        float radius;
    };
    // Model, normal matrix, colour, emission, uv rectangle, left and right road light, bend.
    static constexpr int kInstanceFloats = 16 + 9 + 4 + 1 + 4 + 4 + 4 + 2;
    static constexpr int kChunkTriangles = 512;

    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    Vec3 centre;  // bounds in the mesh's own space
    float radius = 0;
    std::vector<Chunk> chunks;  // empty for meshes short enough to draw whole

    // Uploads the lists (missing normals read up, missing uvs 0); a mesh whose
    // indices point past its vertices uploads as empty, drawing nothing.
    static GpuMesh upload(const std::vector<Vec3>& positions, const std::vector<Vec3>& normals,
                          const std::vector<Vec2>& uvs, const std::vector<uint32_t>& indices, unsigned instanceBuffer);
    // Frees the GPU objects and empties the mesh.
    static void release(GpuMesh& m);
    // The runs a mesh of these triangles is cut into (none when it is short), each bounding its triangles.
    static std::vector<Chunk> cut(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices);
    // A sphere round the points `indices[first, first + count)` name: its centre and radius.
    static void bound(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices, size_t first,
                      size_t count, Vec3& centre, float& radius);
};

}  // namespace bw
