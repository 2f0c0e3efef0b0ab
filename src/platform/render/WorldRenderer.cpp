#include "platform/render/WorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorFloats.h"
#include "platform/core/Scene.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/Trail.h"
#include "platform/path/RoadMesh.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderColors.h"
#include "platform/render/SkyBackdrop.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TextTextureCache.h"
#include "platform/render/ViewFrustum.h"
#include "platform/render/WorldShaders.h"

namespace bw {
namespace {

// (M^-1)^T of the upper 3x3, column-major: normals stay perpendicular under uneven scale.
void normalMatrix(const Mat4& model, float out[9]) {
    Mat4 inv = model.inverseAffine();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.m[r * 4 + c];
}

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

constexpr int kInstanceFloats = GpuMesh::kInstanceFloats;
constexpr float kWholePicture[4] = {0, 0, 0, 0};

// The longest of the model's axes: a bounding sphere grows by it.
float maxScale(const Mat4& m) {
    auto len = [&](int c) { return Vec3{m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}.length(); };
    return std::max({len(0), len(1), len(2)});
}

bool isMirrored(const Mat4& m) {
    const float* a = m.m;
    float det = a[0] * (a[5] * a[10] - a[9] * a[6]) - a[4] * (a[1] * a[10] - a[9] * a[2]) +
                a[8] * (a[1] * a[6] - a[5] * a[2]);
    return det < 0;
}

Color tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Whether a sphere may be seen; bent, it may have moved into view, so it is
// kept when its bend at its distance from the eye could bring it there.
bool seenBent(const ViewFrustum& view, Vec3 centre, float radius, Vec2 bend, Vec3 eye) {
    if (bend.x != 0 || bend.y != 0) {
        float d = (centre - eye).length() + radius;
        radius += (std::fabs(bend.x) + std::fabs(bend.y)) * d * d * WorldRenderer::kBendPerSquareUnit;
    }
    return view.sees(centre, radius);
}

// The bend a node hands its subtree: its own when its floats say, else its parent's.
Vec2 bendOf(const GameObject& o, Vec2 inherited) {
    const AnimatorFloats* f = o.getComponent<AnimatorFloats>();
    if (!f || !f->has("_IsBend")) return inherited;
    if (f->get("_IsBend") < 0.5f) return {0, 0};
    return {f->get("_BendX"), f->get("_BendY")};
}

}  // namespace

WorldRenderer::~WorldRenderer() {
    for (auto& m : primitives_) GpuMesh::release(m);
    for (auto& [k, e] : custom_) GpuMesh::release(e.mesh);
    for (auto& [k, e] : roads_) GpuMesh::release(e.mesh);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

bool WorldRenderer::init(std::string* error) {
    if (!program_.build(kWorldVertexShader, kWorldFragmentShader, error)) return false;
    if (!post_.init(error)) return false;
    if (!fx_.init(error, textures_)) return false;
    if (!sky_.init(error)) return false;
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = textures_.upload(1, 1, white, true, false);
    glGenBuffers(1, &instanceVbo_);
    for (Primitive p : {Primitive::Cube, Primitive::Plane, Primitive::Quad, Primitive::Sphere, Primitive::Cylinder}) {
        MeshData d = MeshData::primitive(p);
        primitives_[static_cast<int>(p)] = GpuMesh::upload(d.positions, d.normals, d.uvs, d.indices, instanceVbo_);
    }
    return true;
}

const GpuMesh* WorldRenderer::meshFor(const MeshRenderer& r) {
    if (!r.customMesh) return &primitives_[static_cast<int>(r.mesh)];
    auto it = custom_.find(r.customMesh.get());
    if (it != custom_.end() && !it->second.data.expired()) return &it->second.mesh;
    if (it != custom_.end()) GpuMesh::release(it->second.mesh);  // the address was reused by new data
    CustomEntry& e = custom_[r.customMesh.get()];
    e.data = r.customMesh;
    const MeshData& d = *r.customMesh;
    e.mesh = GpuMesh::upload(d.positions, d.normals, d.uvs, d.indices, instanceVbo_);
    return &e.mesh;
}

const GpuMesh* WorldRenderer::roadMeshFor(const RoadMesh& road) {
    RoadEntry& e = roads_[&road];
    if (e.token != road.lifeToken() || e.version != road.version()) {
        GpuMesh::release(e.mesh);
        const TexturedMesh& m = road.mesh();
        e.token = road.lifeToken();
        e.version = road.version();
        e.mesh = GpuMesh::upload(m.positions, m.normals, m.uvs, m.indices, instanceVbo_);
        ++roadUploads_;
    }
    return &e.mesh;
}

void WorldRenderer::dropExpiredMeshes() {
    for (auto it = custom_.begin(); it != custom_.end();) {
        if (it->second.data.expired()) {
            GpuMesh::release(it->second.mesh);
            it = custom_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = roads_.begin(); it != roads_.end();) {
        if (!it->second.token || !it->second.token->alive) {
            GpuMesh::release(it->second.mesh);
            it = roads_.erase(it);
        } else {
            ++it;
        }
    }
}

void WorldRenderer::addMesh(const MeshRenderer& mr, const GameObject& o, const Mat4& world, Vec2 bend) {
    const RoadMesh* road = mr.customMesh ? nullptr : o.getComponent<RoadMesh>();
    if (road && !road->enabled()) road = nullptr;
    const GpuMesh* mesh = road ? roadMeshFor(*road) : meshFor(mr);
    if (mesh->indexCount == 0) return;
    Color color = road ? tint(mr.color, road->color) : mr.color;
    float emission = mr.emission;
    // Animated material floats win over the renderer's own values.
    if (const AnimatorFloats* f = o.getComponent<AnimatorFloats>()) {
        if (f->has("_Emission")) emission = std::clamp(f->get("_Emission"), 0.0f, 1.0f);
        if (f->has("_Alpha")) color.a = std::clamp(f->get("_Alpha"), 0.0f, 1.0f);
    }
    if (color.a <= 0) return;
    unsigned texture = white_;
    const float* rect = kWholePicture;
    bool seeThrough = color.a < 1;
    if (!mr.texture.empty()) {
        const WorldTexture& t = textures_.get(mr.texture);
        if (t.id) {
            texture = t.id;
            rect = t.rect;
            seeThrough = seeThrough || t.seeThrough;
        }
    }
    Item it{world,
            mesh,
            texture,
            rect,
            color,
            emission,
            world.transformPoint(mesh->centre),
            maxScale(world),
            isMirrored(world),
            0};
    if (const ShaderColors* lights = o.getComponent<ShaderColors>()) {
        it.lightL = lights->get("_ColorL");
        it.lightR = lights->get("_ColorR");
    }
    it.bend = bend;
    (seeThrough ? seeThrough_ : solid_).push_back(it);
}

void WorldRenderer::setTextSource(std::function<FontStack&()> fonts, TextTextureCache* texts) {
    fonts_ = std::move(fonts);
    texts_ = texts;
}

void WorldRenderer::addText(const TextMesh& tm, const Mat4& world, Vec2 bend) {
    if (tm.text().empty() || tm.color.a <= 0 || !texts_ || !fonts_) return;
    TextRequest req;
    req.pixelSize = std::clamp(tm.fontSize, 4, FontStack::kMaxPixelSize);
    req.bold = tm.bold;
    req.align = Text::Align::Center;
    auto entry = texts_->get(fonts_(), {TextRun{tm.text(), tm.color}}, req);
    float w = 0, h = 0;
    tm.quadSize(entry->width, entry->height, w, h);
    if (!entry->texture || w <= 0 || h <= 0) return;
    // The entry lives until the frame ends (it is kept while drawn every frame).
    Mat4 model = world * Mat4::trs({0, 0, 0}, Quat{}, {w, h, 1});
    const GpuMesh* quad = &primitives_[static_cast<int>(Primitive::Quad)];
    seeThrough_.push_back(Item{model,
                               quad,
                               entry->texture,
                               kWholePicture,
                               {1, 1, 1, 1},
                               tm.emission,
                               model.transformPoint(quad->centre),
                               maxScale(model),
                               isMirrored(model),
                               0});
    seeThrough_.back().bend = bend;
}

void WorldRenderer::collect(GameObject& o, const Mat4& parent, Vec2 bend) {
    if (!o.activeSelf() || o.isDestroyed()) return;
    const Transform& t = o.transform();
    Mat4 world = parent * Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
    bend = bendOf(o, bend);
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        Component* comp = c.get();
        if (auto* mr = dynamic_cast<const MeshRenderer*>(comp))
            addMesh(*mr, o, world, bend);
        else if (auto* ps = dynamic_cast<const ParticleSystem*>(comp))
            fx_.add(*ps);
        else if (auto* tr = dynamic_cast<const Trail*>(comp))
            fx_.add(*tr);
        else if (auto* tm = dynamic_cast<const TextMesh*>(comp))
            addText(*tm, world, bend);
        else if (auto* cam = dynamic_cast<const Camera*>(comp))
            cameras_.push_back(cam);
        else if (auto* l = dynamic_cast<const Light*>(comp); l && !light_)
            light_ = l;
        else if (auto* b = dynamic_cast<const SkyBackdrop*>(comp); b && !backdrop_)
            backdrop_ = b;
    }
    for (auto& ch : o.children()) collect(*ch, world, bend);
}

int WorldRenderer::draw(const Scene& scene, int width, int height, unsigned colourTexture) {
    solid_.clear();
    seeThrough_.clear();
    cameras_.clear();
    fx_.clear();
    light_ = nullptr;
    backdrop_ = nullptr;
    drawCount_ = callCount_ = fxQuads_ = culled_ = chunksDrawn_ = effectCameras_ = 0;
    GLint outer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &outer);
    screen_.width = width;
    screen_.height = height;
    screen_.framebuffer = static_cast<unsigned>(outer);
    screen_.texture = colourTexture;
    for (auto& r : scene.roots()) collect(*r, Mat4{}, {0, 0});
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    glViewport(0, 0, width, height);
    if (cameras_.empty() || !cameras_.front()->clear) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    // Solid meshes grouped by kind, picture and facing: the order does not depend on the camera.
    std::sort(solid_.begin(), solid_.end(), [](const Item& a, const Item& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.mirrored < b.mirrored;
    });
    for (const Camera* cam : cameras_) drawThroughEffects(*cam, aspect);
    dropExpiredMeshes();
    textures_.endFrame();
    post_.endFrame();
    return static_cast<int>(cameras_.size());
}

void WorldRenderer::drawThroughEffects(const Camera& cam, float aspect) {
    effects_.clear();
    int depthBits = 0;
    if (post_.supported())
        for (auto& c : cam.gameObject()->components())
            if (auto* e = dynamic_cast<ImageEffect*>(c.get()); e && e->wantsImage()) {
                effects_.push_back(e);
                depthBits = std::max(depthBits, e->depthBits());
            }
    if (effects_.size() == 1 && effects_[0]->addsOver() && screen_.texture) {
        // It reads the picture where the camera drew it and adds its own over it: no copy of the screen.
        ++effectCameras_;
        drawCamera(cam, aspect);
        effects_[0]->renderImage(post_, screen_, screen_);
        glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
        glViewport(0, 0, screen_.width, screen_.height);
        glActiveTexture(GL_TEXTURE0);
        return;
    }
    RenderTexture* target =
        effects_.empty() ? nullptr : post_.getTemporary(screen_.width, screen_.height, std::max(depthBits, 16));
    if (!target) {
        drawCamera(cam, aspect);
        return;
    }
    ++effectCameras_;
    if (!cam.clear) {
        // What the cameras before this one drew must show through its picture as it does on the screen.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->framebuffer);
        glBlitFramebuffer(0, 0, screen_.width, screen_.height, 0, 0, screen_.width, screen_.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    drawCamera(cam, aspect);
    RenderTexture* source = target;
    for (size_t i = 0; i < effects_.size(); ++i) {
        RenderTexture* out = i + 1 == effects_.size() ? nullptr : post_.getTemporary(screen_.width, screen_.height);
        effects_[i]->renderImage(post_, *source, out ? *out : screen_);
        post_.releaseTemporary(source);
        source = out;
        if (!out) break;  // the last effect, or no picture to hand on: this one drew to the screen
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
    glViewport(0, 0, screen_.width, screen_.height);
    glActiveTexture(GL_TEXTURE0);
}

void WorldRenderer::drawCamera(const Camera& cam, float aspect) {
    // With a sky, its dome paints every pixel the solid meshes leave, so only depth needs clearing.
    bool sky = cam.clear && backdrop_;
    if (sky) {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else if (cam.clear) {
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
    program_.set("uTex", 0);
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
    program_.set("uBendPerSquareUnit", kBendPerSquareUnit);
    glActiveTexture(GL_TEXTURE0);
    boundTexture_ = 0;
    textured_ = -1;

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    ViewFrustum view(cam, aspect);
    Vec3 eye = cam.transform().position();
    eye_ = eye;
    // Near ones first within each group, so hidden pixels fail the depth test before they are shaded.
    cull(solid_, visible_, view, eye);
    for (size_t begin = 0, i = 1; i <= visible_.size(); ++i)
        if (i == visible_.size() || visible_[i].mesh != visible_[begin].mesh ||
            visible_[i].texture != visible_[begin].texture || visible_[i].mirrored != visible_[begin].mirrored) {
            std::sort(visible_.begin() + static_cast<long>(begin), visible_.begin() + static_cast<long>(i),
                      [](const Item& a, const Item& b) { return a.distance < b.distance; });
            begin = i;
        }
    drawAll(visible_, view);
    if (sky) {
        sky_.draw(backdrop_->look, cam, aspect);
        program_.use();
        glBindVertexArray(0);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glDepthMask(GL_TRUE);
    }
    cull(seeThrough_, visible_, view, eye);
    if (!visible_.empty()) {
        std::sort(visible_.begin(), visible_.end(),
                  [](const Item& a, const Item& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawAll(visible_, view);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    fx_.draw(cam, aspect, textures_);
    fxQuads_ += fx_.lastQuadCount();
    glDisable(GL_DEPTH_TEST);
}

void WorldRenderer::cull(const std::vector<Item>& from, std::vector<Item>& to, const ViewFrustum& view, Vec3 eye) {
    to.clear();
    for (const Item& it : from) {
        if (!seenBent(view, it.centre, it.mesh->radius * it.scale, it.bend, eye)) {
            ++culled_;
            continue;
        }
        to.push_back(it);
        to.back().distance = (it.centre - eye).length();
    }
}

void WorldRenderer::drawAll(const std::vector<Item>& items, const ViewFrustum& view) {
    size_t begin = 0;
    for (size_t i = 1; i <= items.size(); ++i)
        if (i == items.size() || items[i].mesh != items[begin].mesh || items[i].texture != items[begin].texture ||
            items[i].mirrored != items[begin].mirrored) {
            if (items[begin].mesh->chunks.empty()) {
                drawGroup(items, begin, i);
            } else {
                for (size_t k = begin; k < i; ++k) drawChunks(items[k], view);
            }
            begin = i;
        }
}

void WorldRenderer::setInstances(const std::vector<Item>& items, size_t begin, size_t end) {
    instanceData_.resize((end - begin) * kInstanceFloats);
    float* out = instanceData_.data();
    for (size_t i = begin; i < end; ++i, out += kInstanceFloats) {
        const Item& it = items[i];
        std::copy(it.model.m, it.model.m + 16, out);
        normalMatrix(it.model, out + 16);
        const float rest[19] = {it.color.r,   it.color.g,   it.color.b,   it.color.a,   it.emission,
                                it.uvRect[0], it.uvRect[1], it.uvRect[2], it.uvRect[3], it.lightL.r,
                                it.lightL.g,  it.lightL.b,  it.lightL.a,  it.lightR.r,  it.lightR.g,
                                it.lightR.b,  it.lightR.a,  it.bend.x,    it.bend.y};
        std::copy(rest, rest + 19, out + 25);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);
    glFrontFace(items[begin].mirrored ? GL_CW : GL_CCW);
    if (items[begin].texture != boundTexture_) {
        boundTexture_ = items[begin].texture;
        glBindTexture(GL_TEXTURE_2D, boundTexture_);
        int textured = boundTexture_ != white_ ? 1 : 0;
        if (textured != textured_) {
            textured_ = textured;
            program_.set("uTextured", textured);
        }
    }
    glBindVertexArray(items[begin].mesh->vao);
}

void WorldRenderer::drawGroup(const std::vector<Item>& items, size_t begin, size_t end) {
    const GpuMesh* mesh = begin < end ? items[begin].mesh : nullptr;
    if (!mesh || mesh->indexCount == 0) return;
    setInstances(items, begin, end);
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - begin));
    drawCount_ += end - begin;
    ++callCount_;
}

void WorldRenderer::drawChunks(const Item& it, const ViewFrustum& view) {
    const GpuMesh& mesh = *it.mesh;
    bool prepared = false;
    // Neighbouring chunks in view are drawn as one run.
    size_t n = mesh.chunks.size();
    for (size_t c = 0; c < n;) {
        const GpuMesh::Chunk& first = mesh.chunks[c];
        if (!seenBent(view, it.model.transformPoint(first.centre), first.radius * it.scale, it.bend, eye_)) {
            ++c;
            continue;
        }
        size_t last = c;
        while (last + 1 < n) {
            const GpuMesh::Chunk& next = mesh.chunks[last + 1];
            if (!seenBent(view, it.model.transformPoint(next.centre), next.radius * it.scale, it.bend, eye_)) break;
            ++last;
        }
        if (!prepared) {
            visibleOne_.assign(1, it);
            setInstances(visibleOne_, 0, 1);
            prepared = true;
            ++drawCount_;
        }
        int count = mesh.chunks[last].firstIndex + mesh.chunks[last].indexCount - first.firstIndex;
        chunksDrawn_ += last - c + 1;
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<size_t>(first.firstIndex) * sizeof(uint32_t)), 1);
        ++callCount_;
        c = last + 1;
    }
}

}  // namespace bw
