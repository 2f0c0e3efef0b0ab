#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/MeshData.h"
#include "platform/render/UiMesh.h"
#include "platform/render/ViewFrustum.h"

namespace bw {
namespace {

// The renderer culls back faces, so every primitive must be wound the one way
// the engine promises: cross(b - a, c - a) points into the surface.
TEST(Primitives, AreWoundFrontFacingAndSized) {
    struct Case {
        Primitive kind;
        const char* name;
        Vec3 extent;  // half size along x, y, z
        bool closed;  // outward = away from the centre
        Vec3 facing;  // for open shapes
    } cases[] = {
        {Primitive::Cube, "cube", {0.5f, 0.5f, 0.5f}, true, {}},
        {Primitive::Sphere, "sphere", {0.5f, 0.5f, 0.5f}, true, {}},
        {Primitive::Cylinder, "cylinder", {0.5f, 1, 0.5f}, true, {}},
        {Primitive::Plane, "plane", {5, 0, 5}, false, {0, 1, 0}},
        {Primitive::Quad, "quad", {0.5f, 0.5f, 0}, false, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        MeshData m = MeshData::primitive(c.kind);
        ASSERT_GT(m.triangleCount(), 0u) << c.name;
        ASSERT_EQ(m.normals.size(), m.positions.size()) << c.name;
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (Vec3 p : m.positions) {
            lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
            hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
        }
        EXPECT_NEAR(hi.x, c.extent.x, 1e-4) << c.name;
        EXPECT_NEAR(hi.y, c.extent.y, 1e-4) << c.name;
        EXPECT_NEAR(hi.z, c.extent.z, 1e-4) << c.name;
        EXPECT_NEAR(lo.x, -c.extent.x, 1e-4) << c.name;
        for (size_t t = 0; t < m.triangleCount(); ++t) {
            Vec3 a = m.positions[m.indices[t * 3]], b = m.positions[m.indices[t * 3 + 1]],
                 cc = m.positions[m.indices[t * 3 + 2]];
            Vec3 outward = c.closed ? (a + b + cc) * (1.0f / 3) : c.facing;
            EXPECT_LT(dot(cross(b - a, cc - a), outward), 0) << c.name << " triangle " << t;
            Vec3 n = m.normals[m.indices[t * 3]];
            EXPECT_NEAR(n.length(), 1, 1e-4) << c.name;
            EXPECT_GT(dot(n, outward), 0) << c.name << " normal of triangle " << t;
        }
    }
}

float area(const std::vector<UiVertex>& v) {
    float sum = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3)
        sum +=
            std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) /
            2;
    return sum;
}

TEST(UiMeshFill, CoversTheFilledShareWithMatchingTextureCoordinates) {
    struct Case {
        Image::FillMethod method;
        float amount;
        float share;  // of the 200 x 100 area
    } cases[] = {
        {Image::FillMethod::None, 0.3f, 1},        {Image::FillMethod::Horizontal, 0.25f, 0.25f},
        {Image::FillMethod::Vertical, 0.6f, 0.6f}, {Image::FillMethod::Radial, 0.5f, 0.5f},
        {Image::FillMethod::Radial, 0.1f, 0.1f},   {Image::FillMethod::Radial, 0.8f, 0.8f},
        {Image::FillMethod::Radial, 1, 1},         {Image::FillMethod::Horizontal, 0, 0},
        {Image::FillMethod::Radial, 1.5f, 1},
    };
    for (const Case& c : cases) {
        std::vector<UiVertex> v;
        UiMesh::addRect(v, {}, {200, 100}, UvRect{0.5f, 0, 1, 0.5f}, Color{}, c.method, c.amount);
        // A radial sweep is even in angle, not in area: its share is exact at quarter turns only.
        if (c.method != Image::FillMethod::Radial || c.share == 1 || c.share == 0.5f) {
            EXPECT_NEAR(area(v), 20000 * c.share, 1e-2) << static_cast<int>(c.method) << " " << c.amount;
        }
        for (const UiVertex& p : v) {
            // Texture coordinates follow position: the left edge is u 0.5, the top edge v 0.
            EXPECT_NEAR(p.u, 0.5f + (p.x + 100) / 200 * 0.5f, 1e-5);
            EXPECT_NEAR(p.v, 0.5f - (p.y + 50) / 100 * 0.5f, 1e-5);
        }
    }
    std::vector<UiVertex> h;
    UiMesh::addRect(h, {}, {200, 100}, {}, Color{}, Image::FillMethod::Horizontal, 0.25f);
    for (const UiVertex& p : h) EXPECT_LE(p.x, -50 + 1e-4) << "horizontal fill grows from the left";
    std::vector<UiVertex> r;
    UiMesh::addRect(r, {}, {100, 100}, {}, Color{}, Image::FillMethod::Radial, 0.25f);
    EXPECT_NEAR(area(r), 2500, 1e-2) << "a quarter turn clockwise from the top fills the top-right quarter";
    for (const UiVertex& p : r) EXPECT_GE(p.x, -1e-4);
    for (const UiVertex& p : r) EXPECT_GE(p.y, -1e-4);
}

TEST(UiMeshFill, PlacesVerticesThroughTheCanvasMatrix) {
    std::vector<UiVertex> v;
    Affine2 m{2, 0, 0, 2, 10, 20};  // doubled and moved
    UiMesh::addRect(v, m, {10, 10}, {}, Color{0.1f, 0.2f, 0.3f, 0.4f});
    ASSERT_EQ(v.size(), 6u);
    float minX = 1e9f, maxY = -1e9f;
    for (auto& p : v) {
        minX = std::fmin(minX, p.x);
        maxY = std::fmax(maxY, p.y);
        EXPECT_FLOAT_EQ(p.a, 0.4f);
    }
    EXPECT_FLOAT_EQ(minX, 0);
    EXPECT_FLOAT_EQ(maxY, 30);
}

// A nine-slice quad keeps its margins at their own size and maps each cut line to
// the border's texture coordinate; margins wider than the quad shrink in proportion.
TEST(UiMeshSliced, KeepsMarginsAndStretchesTheMiddle) {
    const UvRect outer{0, 0, 1, 1}, inner{0.2f, 0.1f, 0.7f, 0.95f};
    const SliceBorder edges{20, 10, 30, 5};  // left, top, right, bottom
    struct Case {
        Vec2 size;
        size_t quads;
        std::vector<std::pair<float, float>> xToU, yToV;  // cut positions and their texture coordinates
    } cases[] = {
        {{200, 100}, 9, {{-100, 0}, {-80, 0.2f}, {70, 0.7f}, {100, 1}}, {{-50, 1}, {-45, 0.95f}, {40, 0.1f}, {50, 0}}},
        // 25 wide: left and right take 10 and 15, the middle column has no width.
        {{25, 100}, 6, {{-12.5f, 0}, {12.5f, 1}}, {{-45, 0.95f}, {40, 0.1f}}},
    };
    for (const Case& c : cases) {
        std::vector<UiVertex> v;
        UiMesh::addSliced(v, {}, c.size, outer, inner, edges, Color{});
        ASSERT_EQ(v.size(), c.quads * 6) << c.size.x;
        EXPECT_NEAR(area(v), c.size.x * c.size.y, 1e-2) << c.size.x;
        for (auto [x, u] : c.xToU) {
            bool seen = false;
            for (auto& p : v)
                if (std::fabs(p.x - x) < 1e-4) {
                    seen = true;
                    EXPECT_FLOAT_EQ(p.u, u) << "x " << x;
                }
            EXPECT_TRUE(seen) << "no cut at x " << x;
        }
        for (auto [y, vv] : c.yToV)
            for (auto& p : v) {
                if (std::fabs(p.y - y) < 1e-4) {
                    EXPECT_FLOAT_EQ(p.v, vv) << "y " << y;
                }
            }
    }
    // The narrow quad's inner cut sits where both margins meet.
    std::vector<UiVertex> narrow;
    UiMesh::addSliced(narrow, {}, {25, 100}, outer, inner, edges, Color{});
    int atCut = 0;
    for (auto& p : narrow)
        if (std::fabs(p.x + 2.5f) < 1e-4) ++atCut;
    EXPECT_GT(atCut, 0);
}

TEST(ViewFrustum, KeepsWhatTouchesTheViewAndDropsTheRest) {
    Engine engine(EngineOptions{});
    GameObject* node = GameObject::create("cam");
    node->transform().setLocalPosition({0, 0, -10});
    auto* cam = node->addComponent<Camera>();
    cam->fov = 90;  // the sides lean out at 45 degrees
    cam->nearPlane = 1;
    cam->farPlane = 100;
    ViewFrustum view(*cam, 1);
    struct Case {
        Vec3 centre;
        float radius;
        bool seen;
    } cases[] = {
        {{0, 0, 0}, 0.1f, true},                               // straight ahead
        {{0, 0, -12}, 1, false},                               // behind the camera
        {{0, 0, -9.5f}, 1, true},                              // reaching past the near plane
        {{0, 0, 95}, 1, false},                                // beyond the far plane
        {{0, 0, 89.5f}, 1, true},                              // straddling it
        {{11, 0, 0}, 0.5f, false},                             // right of the 45-degree side at depth 10
        {{11, 0, 0}, 0.75f, true},                             // its edge reaches in: 1 / sqrt 2 from the plane
        {{0, -11, 0}, 0.5f, false}, {{-30, 30, 40}, 1, true},  // far out, but inside the widening view
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.sees(c.centre, c.radius), c.seen) << c.centre.x << "," << c.centre.y << "," << c.centre.z;
    // Turned to look along +x, what was ahead is now beside it.
    node->transform().setLocalEulerAngles({0, 90, 0});
    ViewFrustum turned(*cam, 1);
    EXPECT_FALSE(turned.sees({0, 0, 20}, 1));
    EXPECT_TRUE(turned.sees({10, 0, -10}, 1));
}

TEST(GpuMeshChunks, CutLongMeshesIntoRunsThatBoundTheirTriangles) {
    // A strip of quads along z, long enough for several chunks.
    MeshData strip;
    const int quads = GpuMesh::kChunkTriangles * 3;  // six chunks of triangles
    for (int i = 0; i <= quads; ++i) {
        strip.addVertex({-1, 0, static_cast<float>(i)}, {0, 1, 0});
        strip.addVertex({1, 0, static_cast<float>(i)}, {0, 1, 0});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(quads); ++i) {
        strip.addTriangle(2 * i, 2 * i + 1, 2 * i + 3, {0, 1, 0});
        strip.addTriangle(2 * i, 2 * i + 3, 2 * i + 2, {0, 1, 0});
    }
    auto chunks = GpuMesh::cut(strip.positions, strip.indices);
    ASSERT_EQ(chunks.size(), 6u);
    int next = 0;
    for (const auto& c : chunks) {
        EXPECT_EQ(c.firstIndex, next) << "chunks follow one another with no gap";
        EXPECT_EQ(c.indexCount % 3, 0);
        next += c.indexCount;
        for (int k = c.firstIndex; k < c.firstIndex + c.indexCount; ++k)
            EXPECT_LE((strip.positions[strip.indices[static_cast<size_t>(k)]] - c.centre).length(), c.radius + 1e-4f);
        EXPECT_LT(c.radius, 130) << "each bounds its own 256-long stretch, not the whole strip";
    }
    EXPECT_EQ(next, static_cast<int>(strip.indices.size()));
    EXPECT_TRUE(
        GpuMesh::cut(MeshData::primitive(Primitive::Sphere).positions, MeshData::primitive(Primitive::Sphere).indices)
            .empty())
        << "a short mesh is drawn whole";
}

}  // namespace
}  // namespace bw
