#include "platform/render/WorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace bw {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;   // 2..5
layout(location = 6) in mat3 iNormal;  // 6..8
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iEmission;
uniform mat4 uView;
uniform mat4 uProj;
out vec3 vNormal;
out float vDistance;
out vec4 vColor;
out float vEmission;
void main() {
    vec4 eye = uView * (iModel * vec4(aPos, 1.0));
    vNormal = iNormal * aNormal;
    vDistance = length(eye.xyz);
    vColor = iColor;
    vEmission = iEmission;
    gl_Position = uProj * eye;
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in float vDistance;
in vec4 vColor;
in float vEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse);
    vec3 c = mix(lit, vColor.rgb, clamp(vEmission, 0.0, 1.0));
    if (uFog != 0) {
        float keep = clamp((uFogEnd - vDistance) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
        c = mix(uFogColor, c, keep);
    }
    fragColor = vec4(c, vColor.a);
}
)";

// (M^-1)^T of the upper 3x3, column-major: normals stay perpendicular under uneven scale.
void normalMatrix(const Mat4& model, float out[9]) {
    Mat4 inv = model.inverseAffine();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.m[r * 4 + c];
}

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

constexpr int kInstanceFloats = 16 + 9 + 4 + 1;  // model, normal matrix, colour, emission

bool isMirrored(const Mat4& m) {
    const float* a = m.m;
    float det = a[0] * (a[5] * a[10] - a[9] * a[6]) - a[4] * (a[1] * a[10] - a[9] * a[2]) +
                a[8] * (a[1] * a[6] - a[5] * a[2]);
    return det < 0;
}

}  // namespace

WorldRenderer::~WorldRenderer() {
    for (auto& m : primitives_) release(m);
    for (auto& [k, e] : custom_) release(e.mesh);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

bool WorldRenderer::init(std::string* error) {
    if (!program_.build(kVertex, kFragment, error)) return false;
    glGenBuffers(1, &instanceVbo_);
    for (Primitive p : {Primitive::Cube, Primitive::Plane, Primitive::Quad, Primitive::Sphere, Primitive::Cylinder})
        primitives_[static_cast<int>(p)] = upload(MeshData::primitive(p));
    return true;
}

WorldRenderer::GpuMesh WorldRenderer::upload(const MeshData& data) const {
    GpuMesh m;
    std::vector<float> interleaved;
    interleaved.reserve(data.positions.size() * 6);
    for (size_t i = 0; i < data.positions.size(); ++i) {
        Vec3 p = data.positions[i], n = i < data.normals.size() ? data.normals[i] : Vec3{0, 1, 0};
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    // Per-instance attributes, all read from the shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    struct Attr {
        GLuint location;
        GLint size;
        int offset;
    };
    const Attr attrs[] = {{2, 4, 0}, {3, 4, 4}, {4, 4, 8}, {5, 4, 12}, {6, 3, 16},
                          {7, 3, 19}, {8, 3, 22}, {9, 4, 25}, {10, 1, 29}};
    for (const Attr& a : attrs) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(static_cast<size_t>(a.offset) * sizeof(float)));
        glVertexAttribDivisor(a.location, 1);
    }
    glBindVertexArray(0);
    m.indexCount = static_cast<int>(data.indices.size());
    return m;
}

void WorldRenderer::release(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = {};
}

const WorldRenderer::GpuMesh* WorldRenderer::meshFor(const MeshRenderer& r) {
    if (!r.customMesh) return &primitives_[static_cast<int>(r.mesh)];
    auto it = custom_.find(r.customMesh.get());
    if (it != custom_.end() && !it->second.data.expired()) return &it->second.mesh;
    if (it != custom_.end()) release(it->second.mesh);  // the address was reused by new data
    CustomEntry& e = custom_[r.customMesh.get()];
    e.data = r.customMesh;
    e.mesh = upload(*r.customMesh);
    return &e.mesh;
}

void WorldRenderer::dropExpiredMeshes() {
    for (auto it = custom_.begin(); it != custom_.end();) {
        if (it->second.data.expired()) {
            release(it->second.mesh);
            it = custom_.erase(it);
        } else {
            ++it;
        }
    }
}

void WorldRenderer::collect(GameObject& o, const Mat4& parent) {
    if (!o.activeSelf() || o.isDestroyed()) return;
    const Transform& t = o.transform();
    Mat4 world = parent * Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
            Item it{world, meshFor(*mr), mr->color, mr->emission, {world.m[12], world.m[13], world.m[14]},
                    isMirrored(world), 0};
            (mr->color.a < 1 ? seeThrough_ : solid_).push_back(it);
        } else if (auto* cam = dynamic_cast<const Camera*>(c.get())) {
            cameras_.push_back(cam);
        } else if (auto* l = dynamic_cast<const Light*>(c.get()); l && !light_) {
            light_ = l;
        }
    }
    for (auto& ch : o.children()) collect(*ch, world);
}

int WorldRenderer::draw(const Scene& scene, int width, int height) {
    solid_.clear();
    seeThrough_.clear();
    cameras_.clear();
    light_ = nullptr;
    drawCount_ = 0;
    for (auto& r : scene.roots()) collect(*r, Mat4{});
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    glViewport(0, 0, width, height);
    if (cameras_.empty() || !cameras_.front()->clear) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    for (const Camera* cam : cameras_) drawCamera(*cam, aspect);
    dropExpiredMeshes();
    return static_cast<int>(cameras_.size());
}

void WorldRenderer::drawCamera(const Camera& cam, float aspect) {
    if (cam.clear) {
        glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    program_.use();
    program_.set("uView", cam.viewMatrix());
    program_.set("uProj", cam.projectionMatrix(aspect));
    if (light_) {
        program_.set("uLightDir", light_->direction().normalized());
        program_.set("uLightColor", rgb(light_->color) * light_->intensity);
        program_.set("uAmbient", rgb(light_->ambient));
    } else {
        // Without a light, surfaces show their own colour.
        program_.set("uLightDir", Vec3{0, -1, 0});
        program_.set("uLightColor", Vec3{0, 0, 0});
        program_.set("uAmbient", Vec3{1, 1, 1});
    }
    program_.set("uFog", cam.fog ? 1 : 0);
    program_.set("uFogColor", rgb(cam.fogColor));
    program_.set("uFogStart", cam.fogStart);
    program_.set("uFogEnd", cam.fogEnd);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Solid meshes grouped by kind and facing, near ones first in each group so
    // hidden pixels fail the depth test before they are shaded.
    Vec3 eye = cam.transform().position();
    for (Item& it : solid_) it.distance = (it.position - eye).length();
    std::sort(solid_.begin(), solid_.end(), [](const Item& a, const Item& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
        return a.distance < b.distance;
    });
    drawAll(solid_);
    if (!seeThrough_.empty()) {
        std::sort(seeThrough_.begin(), seeThrough_.end(), [&](const Item& a, const Item& b) {
            return (a.position - eye).length() > (b.position - eye).length();
        });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawAll(seeThrough_);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void WorldRenderer::drawAll(const std::vector<Item>& items) {
    size_t begin = 0;
    for (size_t i = 1; i <= items.size(); ++i)
        if (i == items.size() || items[i].mesh != items[begin].mesh || items[i].mirrored != items[begin].mirrored) {
            drawGroup(items, begin, i);
            begin = i;
        }
}

void WorldRenderer::drawGroup(const std::vector<Item>& items, size_t begin, size_t end) {
    const GpuMesh* mesh = begin < end ? items[begin].mesh : nullptr;
    if (!mesh || mesh->indexCount == 0) return;
    instanceData_.clear();
    for (size_t i = begin; i < end; ++i) {
        const Item& it = items[i];
        float nm[9];
        normalMatrix(it.model, nm);
        instanceData_.insert(instanceData_.end(), it.model.m, it.model.m + 16);
        instanceData_.insert(instanceData_.end(), nm, nm + 9);
        instanceData_.insert(instanceData_.end(), {it.color.r, it.color.g, it.color.b, it.color.a, it.emission});
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);
    glFrontFace(items[begin].mirrored ? GL_CW : GL_CCW);
    glBindVertexArray(mesh->vao);
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - begin));
    drawCount_ += end - begin;
}

}  // namespace bw
