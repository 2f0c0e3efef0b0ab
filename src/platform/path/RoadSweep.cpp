/*
 * Samples the curve into evenly spaced frames, builds the cross-section once as straight edges and
 * rectangles, then carries each edge through the frames as its own strip of quads. makeProfile
 * alone decides which faces exist, so the sweep loops need no cases for kerbs or thickness. The
 * rectangles serve only to close the two ends of an open curve.
 */
#include "platform/path/RoadSweep.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

constexpr size_t kMaxRings = 1000000;

struct ProfileEdge {
    Vec2 a, b;
    Vec2 normal;
    bool across;  // top or bottom face: u follows x
};

struct ProfileRect {
    float x0, x1, y0, y1;
};

struct Profile {
    std::vector<ProfileEdge> edges;
    std::vector<ProfileRect> caps;
};

Profile makeProfile(const RoadShape& s) {
    Profile p;
    // A kerb needs both a width and a height. With width 10, kerbWidth 1 and kerbHeight 0, outer
    // stays 5 instead of becoming 6.
    float kerb = s.kerbWidth > 0 && s.kerbHeight > 0 ? s.kerbWidth : 0;
    float half = s.width * 0.5f, outer = half + kerb, t = std::max(s.thickness, 0.0f);
    p.edges.push_back({{-outer, 0}, {outer, 0}, {0, 1}, true});
    if (t > 0) {
        p.edges.push_back({{-outer, -t}, {outer, -t}, {0, -1}, true});
        p.edges.push_back({{outer, -t}, {outer, 0}, {1, 0}, false});
        p.edges.push_back({{-outer, -t}, {-outer, 0}, {-1, 0}, false});
        p.caps.push_back({-outer, outer, -t, 0});
    }
    if (kerb > 0) {
        float h = s.kerbHeight;
        for (float side : {-1.0f, 1.0f}) {
            p.edges.push_back({{side * half, h}, {side * outer, h}, {0, 1}, true});
            p.edges.push_back({{side * half, 0}, {side * half, h}, {-side, 0}, false});
            p.edges.push_back({{side * outer, 0}, {side * outer, h}, {side, 0}, false});
            // On the left side outer lies below half, so min and max keep x0 < x1: half 5 and
            // outer 6 give -6 to -5.
            p.caps.push_back({std::min(side * half, side * outer), std::max(side * half, side * outer), 0, h});
        }
    }
    return p;
}

Vec3 place(const CurveFrame& f, Vec2 q) { return (f.position + f.right * q.x + f.up * q.y).toFloat(); }
Vec3 turn(const CurveFrame& f, Vec2 n) { return (f.right * n.x + f.up * n.y).toFloat(); }

}  // namespace

TexturedMesh sweepRoad(const BezierCurve& curve, const RoadShape& shape) {
    TexturedMesh mesh;
    double length = curve.length();
    if (length <= 0) return mesh;
    double spacing = shape.spacing > 0 ? shape.spacing : 1.0;
    // Rounding up keeps steps within the spacing until the cap applies: length 10.5 at spacing 1
    // gives 11 spans of about 0.95.
    size_t spans = std::clamp<size_t>(static_cast<size_t>(std::ceil(length / spacing)), 1, kMaxRings);
    float tile = shape.tileLength > 0 ? shape.tileLength : 1.0f;
    float across = shape.width > 0 ? shape.width : 1.0f;

    std::vector<CurveFrame> rings(spans + 1);
    std::vector<float> dist(spans + 1);
    for (size_t i = 0; i <= spans; ++i) {
        double d = length * static_cast<double>(i) / static_cast<double>(spans);
        rings[i] = curve.frameAt(i == spans ? length : d);
        dist[i] = static_cast<float>(d);
    }

    Profile profile = makeProfile(shape);
    // At width 10, x = -5 gives u = 0 and x = 5 gives 1; a kerb edge at x = 6 runs on to 1.1.
    auto uOf = [&](const ProfileEdge& e, Vec2 q) {
        return e.across ? (q.x + shape.width * 0.5f) / across : q.y / across;
    };
    for (const ProfileEdge& e : profile.edges) {
        uint32_t first = static_cast<uint32_t>(mesh.vertexCount());
        // A closed curve also gets its last ring as separate vertices, so v can end at length /
        // tile while the first ring starts at 0.
        for (size_t i = 0; i <= spans; ++i) {
            float v = dist[i] / tile;
            Vec3 n = turn(rings[i], e.normal);
            mesh.addVertex(place(rings[i], e.a), n, {uOf(e, e.a), v});
            mesh.addVertex(place(rings[i], e.b), n, {uOf(e, e.b), v});
        }
        for (uint32_t i = 0; i < spans; ++i) {
            // Each ring adds two vertices, so a + 2 and a + 3 belong to the next ring; naming a +
            // 3 first keeps the corners in order round the quad.
            uint32_t a = first + 2 * i;
            mesh.addQuad(a, a + 1, a + 3, a + 2, turn(rings[i], e.normal));
        }
    }
    if (!curve.closed()) {
        for (size_t end : {size_t{0}, spans}) {
            const CurveFrame& f = rings[end];
            Vec3 out = (end == 0 ? -f.forward : f.forward).toFloat();
            for (const ProfileRect& r : profile.caps) {
                uint32_t c[4];
                Vec2 corner[4] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}};
                for (int k = 0; k < 4; ++k)
                    c[k] = mesh.addVertex(place(f, corner[k]), out, {corner[k].x / across, corner[k].y / across});
                mesh.addQuad(c[0], c[1], c[2], c[3], out);
            }
        }
    }
    return mesh;
}

}  // namespace bw
