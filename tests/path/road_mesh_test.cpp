/*
 * Checks the mesh that RoadMesh sweeps along a BezierPath: vertex and triangle counts, texture
 * coordinates, winding, banking, rebuilding and the case with no path. The path's fields are
 * filled and marked changed first, then the mesh's shape is set and rebuild() turns both into
 * rings of vertices. Expected values are worked out from the road's length, spacing and
 * cross-section, or read back from the same path's curve.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathComponents.h"
#include "platform/path/RoadMesh.h"

using namespace bw;

namespace {

float dist(Vec3 a, Vec3 b) { return (a - b).length(); }

class RoadMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        registerPathComponents();
        engine = std::make_unique<Engine>(EngineOptions{});
    }
    void TearDown() override {
        // The engine goes while stderr logging is still off, so messages from its teardown stay
        // out of the test output.
        engine.reset();
        Log::setStderr(true);
    }
    // A road object with a path through `points` and a road mesh of the given shape.
    RoadMesh* road(std::vector<Vec3> points, RoadShape shape, bool closed = false) {
        GameObject* o = GameObject::create("road");
        auto* path = o->addComponent<BezierPath>();
        path->points = std::move(points);
        path->closed = closed;
        // The points are plain fields, so the path has to be told of the change before the mesh
        // reads its curve.
        path->markChanged();
        auto* mesh = o->addComponent<RoadMesh>();
        mesh->width = shape.width;
        mesh->thickness = shape.thickness;
        mesh->kerbWidth = shape.kerbWidth;
        mesh->kerbHeight = shape.kerbHeight;
        mesh->spacing = shape.spacing;
        mesh->tileLength = shape.tileLength;
        mesh->rebuild();
        return mesh;
    }
    std::unique_ptr<Engine> engine;
};

struct CountCase {
    const char* name;
    RoadShape shape;
    bool closed;
    // A ring count of 0 means it is worked out from the path's length, as for the closed road,
    // whose length is not a round number known beforehand.
    size_t rings, faces, caps;  // faces of the cross-section, cap rectangles per end
};

TEST_F(RoadMeshTest, VertexAndTriangleCountsFollowTheShape) {
    const CountCase cases[] = {
        {"ribbon", {10, 0, 0, 0, 1, 25}, false, 101, 1, 0},
        {"slab", {10, 0.5f, 0, 0, 1, 25}, false, 101, 4, 1},
        {"kerbs", {10, 0.5f, 1, 0.3f, 1, 25}, false, 101, 10, 3},
        {"uneven spacing", {10, 0.5f, 0, 0, 3, 25}, false, 35, 4, 1},
        {"closed", {10, 0.5f, 0, 0, 1, 25}, true, 0, 4, 0},
    };
    for (const CountCase& c : cases) {
        std::vector<Vec3> line{{0, 0, 0}, {0, 0, 100}};
        std::vector<Vec3> square{{0, 0, 0}, {40, 0, 40}, {0, 0, 80}, {-40, 0, 40}};
        RoadMesh* mesh = road(c.closed ? square : line, c.shape, c.closed);
        const TexturedMesh& m = mesh->mesh();
        // The length rounded up is the number of gaps because this case has a spacing of 1; one
        // more ring closes the last gap.
        size_t rings =
            c.rings ? c.rings
                    : static_cast<size_t>(std::ceil(mesh->gameObject()->getComponent<BezierPath>()->length())) + 1;
        // Faces do not share vertices, so a ring holds two for each face. The slab has 101 * 2 * 4
        // + 8 = 816 vertices and 100 * 2 * 4 + 4 = 804 triangles. With spacing 3, 100 / 3 rounds
        // up to 34 gaps, hence 35 rings.
        EXPECT_EQ(m.vertexCount(), rings * 2 * c.faces + 2 * 4 * c.caps) << c.name;
        EXPECT_EQ(m.triangleCount(), (rings - 1) * 2 * c.faces + 2 * 2 * c.caps) << c.name;
        EXPECT_EQ(m.normals.size(), m.vertexCount()) << c.name;
        EXPECT_EQ(m.uvs.size(), m.vertexCount()) << c.name;
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertexCount()) << c.name;
    }
}

TEST_F(RoadMeshTest, TextureRunsAlongTheRoadByDistance) {
    // A curve: rings are spaced by distance along it, not by straight-line gaps.
    RoadMesh* mesh = road({{0, 0, 0}, {0, 0, 30}, {30, 0, 60}, {60, 0, 60}}, {8, 0, 0, 0, 0.5f, 10});
    const TexturedMesh& m = mesh->mesh();
    const BezierCurve& curve = mesh->gameObject()->getComponent<BezierPath>()->curve();
    // Without thickness or kerbs there is one face, so a ring is a left vertex at an even index
    // followed by a right one.
    size_t rings = m.vertexCount() / 2;
    // The spacing asked for is an upper limit: the length is split into equal gaps, so the real
    // step may be a little under 0.5.
    float step = static_cast<float>(curve.length() / static_cast<double>(rings - 1));
    EXPECT_LE(step, 0.5f);
    for (size_t i = 0; i < rings; ++i) {
        Vec2 left = m.uvs[2 * i], right = m.uvs[2 * i + 1];
        float d = step * static_cast<float>(i);
        // The coordinate is distance over tile length and keeps growing past 1: 25 units along it
        // is 2.5.
        ASSERT_NEAR(left.y, d / 10, 1e-4) << i;
        ASSERT_EQ(left.y, right.y);
        ASSERT_NEAR(left.x, 0, 1e-6);
        ASSERT_NEAR(right.x, 1, 1e-6);
        CurveFrame f = curve.frameAt(d);
        ASSERT_LT(dist(m.positions[2 * i], (f.position - f.right * 4).toFloat()), 1e-3) << i;
        ASSERT_LT(dist(m.positions[2 * i + 1], (f.position + f.right * 4).toFloat()), 1e-3) << i;
    }
    EXPECT_NEAR(m.uvs.back().y, curve.length() / 10, 1e-4);
}

TEST_F(RoadMeshTest, FacesPointOutwardByTheRenderersWinding) {
    RoadMesh* mesh = road({{0, 0, 0}, {0, 0, 30}, {30, 4, 60}}, {10, 0.5f, 1, 0.3f, 1, 25});
    const TexturedMesh& m = mesh->mesh();
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        Vec3 face = cross(b - a, c - a);
        // A triangle with no area has no direction to compare.
        if (face.length() < 1e-9f) continue;
        // The cross product in index order points against the outward normal; reversing two
        // indices would turn the face inside out for the renderer.
        ASSERT_LT(dot(face, m.normals[m.indices[t]]), 0) << "triangle " << t / 3;
    }
}

TEST_F(RoadMeshTest, BankedRoadTiltsItsSurface) {
    GameObject* o = GameObject::create("road");
    auto* path = o->addComponent<BezierPath>();
    path->points = {{0, 0, 0}, {0, 0, 50}};
    path->roll = {25, 25};
    path->markChanged();
    auto* mesh = o->addComponent<RoadMesh>();
    mesh->thickness = 0;
    mesh->rebuild();
    const TexturedMesh& m = mesh->mesh();
    // The y of a unit normal is the cosine of its tilt from vertical, so acos gives back the roll
    // of 25 degrees.
    EXPECT_NEAR(std::acos(m.normals[10].y) * kRad2Deg, 25, 1e-3);
    EXPECT_GT(m.positions[11].y, m.positions[10].y) << "the right edge is raised";
}

TEST_F(RoadMeshTest, RebuildFollowsThePathAndTemplatesInAnyOrder) {
    // The mesh is listed before the path: the path is built when the mesh asks for it.
    GameObject* o = instantiateJson(Json::parse(R"({"name": "r", "components": [
        {"type": "RoadMesh", "width": 6, "thickness": 0, "spacing": 2, "tileLength": 5, "color": "#808080"},
        {"type": "BezierPath", "points": [[0, 0, 0], [0, 0, 20]]}]})"),
                                    nullptr, "road");
    auto* mesh = o->getComponent<RoadMesh>();
    // 20 units at spacing 2 make 10 gaps and 11 rings of two vertices, 22 in all. The longer path
    // below makes 21 rings and 42.
    ASSERT_EQ(mesh->mesh().vertexCount(), 22u);
    EXPECT_NEAR(mesh->color.r, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(mesh->mesh().positions[1].x, 3, 1e-6);
    uint64_t before = mesh->version();

    auto* path = o->getComponent<BezierPath>();
    path->points = {{0, 0, 0}, {0, 0, 40}};
    path->markChanged();
    mesh->rebuild();
    EXPECT_EQ(mesh->mesh().vertexCount(), 42u);
    // The version must grow on a rebuild, so that a reader holding the old number can tell the
    // mesh has changed.
    EXPECT_GT(mesh->version(), before);
}

TEST_F(RoadMeshTest, WithoutAPathTheMeshIsEmptyAndTheFaultLogged) {
    LogCapture log;
    auto* mesh = GameObject::create("bare")->addComponent<RoadMesh>();
    // This has to be read before rebuild(), which does log the missing path and names the object.
    EXPECT_FALSE(log.contains("RoadMesh")) << "nothing to build yet is not an error";
    mesh->rebuild();
    EXPECT_EQ(mesh->mesh().vertexCount(), 0u);
    EXPECT_TRUE(log.contains("RoadMesh.rebuild"));
    EXPECT_TRUE(log.contains("bare"));
}

}  // namespace
