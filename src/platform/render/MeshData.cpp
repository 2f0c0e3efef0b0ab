/*
 * Builds the primitive shapes as vertex and index lists. primitive() picks a builder, which adds
 * vertices through addVertex() and joins them with addTriangle(). Builders pass an outward
 * direction with each triangle instead of minding corner order, since addTriangle() settles the
 * winding. Corners are shared only where normal and texture coordinate agree, so flat faces and
 * seams have vertices of their own.
 */
#include "platform/render/MeshData.h"

#include <array>

namespace bw {
namespace {

constexpr int kRoundSegments = 16;
constexpr int kSphereRings = 10;

// A flat four-cornered face (corners in order around it, the first at the picture's bottom-left).
void addFace(MeshData& m, std::array<Vec3, 4> corners, Vec3 normal) {
    // v runs down the picture, so the first corner, at the bottom-left, gets v 1.
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    uint32_t i[4];
    for (int k = 0; k < 4; ++k) i[k] = m.addVertex(corners[static_cast<size_t>(k)], normal, uv[k]);
    m.addTriangle(i[0], i[1], i[2], normal);
    m.addTriangle(i[0], i[2], i[3], normal);
}

void buildCube(MeshData& m) {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            // u and v run along the two axes after `axis`, wrapping round: for axis 1 (y), u
            // follows z and v follows x. Both sides use the same corner order, so one of them
            // comes out reversed and addTriangle turns it.
            auto at = [&](float u, float v) {
                float c[3];
                c[axis] = side * h;
                c[(axis + 1) % 3] = u * h;
                c[(axis + 2) % 3] = v * h;
                return Vec3{c[0], c[1], c[2]};
            };
            float n[3] = {0, 0, 0};
            n[axis] = side;
            addFace(m, {at(-1, -1), at(1, -1), at(1, 1), at(-1, 1)}, {n[0], n[1], n[2]});
        }
}

void buildSphere(MeshData& m) {
    const float r = 0.5f;
    for (int ring = 0; ring <= kSphereRings; ++ring) {
        float theta = kPi * static_cast<float>(ring) / kSphereRings;
        // One vertex more than there are segments: the last lies on the first but has u 1, so the
        // picture doesn't run backwards across the seam.
        for (int seg = 0; seg <= kRoundSegments; ++seg) {
            float phi = 2 * kPi * static_cast<float>(seg) / kRoundSegments;
            Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            m.addVertex(n * r, n, {static_cast<float>(seg) / kRoundSegments, static_cast<float>(ring) / kSphereRings});
        }
    }
    const uint32_t row = kRoundSegments + 1;
    for (uint32_t ring = 0; ring < kSphereRings; ++ring)
        for (uint32_t seg = 0; seg < kRoundSegments; ++seg) {
            // a and b are neighbours on this ring, c and d those below them. A row holds 17
            // vertices, so ring 1, segment 0 gives 17, 18, 34 and 35.
            uint32_t a = ring * row + seg, b = a + 1, c = a + row, d = c + 1;
            Vec3 out = (m.normals[a] + m.normals[b] + m.normals[c] + m.normals[d]).normalized();
            // At a pole one edge of the patch shrinks to a point, so the triangle on that edge
            // would have no area and is left out.
            if (ring != 0) m.addTriangle(a, b, d, out);
            if (ring != kSphereRings - 1) m.addTriangle(a, d, c, out);
        }
}

void buildCylinder(MeshData& m) {
    const float r = 0.5f, h = 1.0f;
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (int seg = 0; seg <= kRoundSegments; ++seg) {
        float phi = 2 * kPi * static_cast<float>(seg) / kRoundSegments;
        Vec3 n{std::cos(phi), 0, std::sin(phi)};
        float u = static_cast<float>(seg) / kRoundSegments;
        m.addVertex({n.x * r, -h, n.z * r}, n, {u, 1});
        m.addVertex({n.x * r, h, n.z * r}, n, {u, 0});
    }
    for (uint32_t seg = 0; seg < kRoundSegments; ++seg) {
        // Side vertices come in pairs, bottom then top: a and b on this segment, c and d on the
        // next.
        uint32_t a = base + seg * 2, b = a + 1, c = a + 2, d = a + 3;
        Vec3 out = (m.normals[a] + m.normals[c]).normalized();
        m.addTriangle(a, c, d, out);
        m.addTriangle(a, d, b, out);
    }
    for (float side : {-1.0f, 1.0f}) {
        Vec3 n{0, side, 0};
        // The caps need their own vertices, because their normals point along y while the side's
        // point outwards.
        uint32_t centre = m.addVertex({0, side * h, 0}, n, {0.5f, 0.5f});
        uint32_t first = static_cast<uint32_t>(m.positions.size());
        for (int seg = 0; seg <= kRoundSegments; ++seg) {
            float phi = 2 * kPi * static_cast<float>(seg) / kRoundSegments;
            float c = std::cos(phi), s = std::sin(phi);
            // Subtracting the sine puts the top of the picture (v 0) towards +z on both caps.
            m.addVertex({c * r, side * h, s * r}, n, {0.5f + 0.5f * c, 0.5f - 0.5f * s});
        }
        for (uint32_t seg = 0; seg < kRoundSegments; ++seg) m.addTriangle(centre, first + seg, first + seg + 1, n);
    }
}

}  // namespace

uint32_t MeshData::addVertex(Vec3 p, Vec3 n, Vec2 uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
}

void MeshData::addTriangle(uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
    Vec3 face = cross(positions[b] - positions[a], positions[c] - positions[a]);
    // For corners (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1): facing -z the order
    // stays, facing +z b and c swap. A triangle without area keeps its order.
    if (dot(face, outward) > 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

MeshData MeshData::primitive(Primitive kind) {
    MeshData m;
    switch (kind) {
        case Primitive::Cube: buildCube(m); break;
        case Primitive::Plane: addFace(m, {Vec3{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 0}); break;
        case Primitive::Quad:
            addFace(m, {Vec3{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}, {0, 0, -1});
            break;
        case Primitive::Sphere: buildSphere(m); break;
        case Primitive::Cylinder: buildCylinder(m); break;
    }
    return m;
}

}  // namespace bw
