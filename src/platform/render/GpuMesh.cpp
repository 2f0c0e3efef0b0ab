/*
 * Turns lists of vertices and triangles into GL buffers plus one vertex array that also describes
 * the per-instance data. Along the way it computes a bounding sphere for the whole mesh and, for
 * long ones, for each run of triangles. The struct has no destructor, so whoever holds a mesh must
 * pass it to release, and copies name the same GL objects.
 */
#include "platform/render/GpuMesh.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace bw {

GpuMesh GpuMesh::upload(const std::vector<Vec3>& positions, const std::vector<Vec3>& normals,
                        const std::vector<Vec2>& uvs, const std::vector<uint32_t>& indices, unsigned instanceBuffer) {
    GpuMesh m;
    // Checked before any GL object is made, so a refused mesh has nothing to free. With 4
    // positions, index 3 passes and index 4 gives the empty mesh. bound and cut index the
    // positions unchecked and rely on this.
    for (uint32_t i : indices)
        if (i >= positions.size()) return m;
    std::vector<float> interleaved;
    interleaved.reserve(positions.size() * 8);
    for (size_t i = 0; i < positions.size(); ++i) {
        Vec3 p = positions[i], n = i < normals.size() ? normals[i] : Vec3{0, 1, 0};
        Vec2 uv = i < uvs.size() ? uvs[i] : Vec2{0, 0};
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    bound(positions, indices, 0, indices.size(), m.centre, m.radius);
    m.chunks = cut(positions, indices);
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    // The vertex array records this binding, so the index buffer must be bound while the array is,
    // and must not be unbound before it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei vstride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vstride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vstride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 2, GL_FLOAT, GL_FALSE, vstride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Per-instance attributes, all read from the shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    struct Attr {
        GLuint location;
        GLint size;
        int offset;
    };
    // Location, float count and float offset. A matrix takes one location per column: 2 to 5 for
    // the first, 6 to 8 for the second. Location 11 is missing because the texture coordinate uses
    // it. The last entry ends at 42 + 2 = 44, which must equal kInstanceFloats; the layout here,
    // that constant and the instance data have to change together.
    const Attr attrs[] = {{2, 4, 0},  {3, 4, 4},   {4, 4, 8},   {5, 4, 12},  {6, 3, 16},  {7, 3, 19}, {8, 3, 22},
                          {9, 4, 25}, {10, 1, 29}, {12, 4, 30}, {13, 4, 34}, {14, 4, 38}, {15, 2, 42}};
    for (const Attr& a : attrs) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(static_cast<size_t>(a.offset) * sizeof(float)));
        // Advances once per instance rather than once per vertex.
        glVertexAttribDivisor(a.location, 1);
    }
    glBindVertexArray(0);
    m.indexCount = static_cast<int>(indices.size());
    return m;
}

// The centre is the middle of the bounding box and the radius reaches the farthest point from it,
// so the sphere encloses all the points but need not be the smallest. Points (0,0,0), (4,0,0) and
// (0,2,0) give centre (2,1,0) and radius about 2.24. An empty range gives a zero sphere.
void GpuMesh::bound(const std::vector<Vec3>& p, const std::vector<uint32_t>& idx, size_t first, size_t n, Vec3& centre,
                    float& radius) {
    centre = {};
    radius = 0;
    if (n == 0) return;
    Vec3 lo = p[idx[first]], hi = lo;
    for (size_t i = first; i < first + n; ++i) {
        Vec3 q = p[idx[i]];
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
    }
    centre = (lo + hi) * 0.5f;
    for (size_t i = first; i < first + n; ++i) radius = std::max(radius, (p[idx[i]] - centre).length());
}

std::vector<GpuMesh::Chunk> GpuMesh::cut(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices) {
    std::vector<Chunk> out;
    // A multiple of three, so no triangle is split between two runs.
    const size_t step = static_cast<size_t>(kChunkTriangles) * 3;
    // Short meshes are drawn whole: cutting them would only add calls.
    if (indices.size() <= step * 2) return out;
    // The last run takes what is left: 3600 indices give runs of 1536, 1536 and 528.
    for (size_t first = 0; first < indices.size(); first += step) {
        size_t n = std::min(step, indices.size() - first);
        Chunk c{static_cast<int>(first), static_cast<int>(n), {}, 0};
        bound(positions, indices, first, n, c.centre, c.radius);
        out.push_back(c);
    }
    return out;
}

void GpuMesh::release(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    // Clearing the names makes a second release of the same object harmless.
    m = {};
}

}  // namespace bw
