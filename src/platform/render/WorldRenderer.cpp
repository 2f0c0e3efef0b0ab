/*
 * Draws a scene once per camera. draw() walks the object tree into lists of solid and see-through
 * items, then passes each camera, in depth order, through its image effects to drawCamera(). There
 * the items are culled, alike neighbours are joined into instanced calls, and sky, see-through
 * items and particles follow the solids. The lists are shared by the frame's cameras, while
 * visible_, depth_ and the cached GL bindings belong to the camera being drawn. init() must
 * succeed before draw(), and items hold bare mesh pointers, so meshes are dropped only after the
 * last camera.
 */
#include "platform/render/WorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/anim/AnimatorFloats.h"
#include "platform/core/Log.h"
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
    // inv.m[r * 4 + c] is row c of column r, so storing it at column c, row r does the
    // transposing: out[1] takes inv.m[4].
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.m[r * 4 + c];
}

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

constexpr int kInstanceFloats = GpuMesh::kInstanceFloats;
// A third number of zero marks a whole picture instead of a rectangle in an atlas; useLook() tests
// for it when it picks the emission map's sampler.
constexpr float kWholePicture[4] = {0, 0, 0, 0};
// Texture units beside the main picture's 0.
constexpr int kEmissionMapUnit = 1;
constexpr int kDepthUnit = 2;

// The longest of the model's axes: a bounding sphere grows by it.
float maxScale(const Mat4& m) {
    auto len = [&](int c) { return Vec3{m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}.length(); };
    return std::max({len(0), len(1), len(2)});
}

// A negative determinant means an odd number of flipped axes, which reverses the winding of the
// triangles. Scale (-1, 1, 1) is mirrored, while (-1, -1, 1) is only a half turn and is not.
// setInstances() turns the front face round for mirrored items.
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
        // Measured to the far side of the sphere, where the bend is strongest, and the sum of both
        // bend parts is never shorter than their diagonal. With bend (2, 0), a centre 90 away and
        // radius 10, d is 100 and the radius grows by 20000 * kBendPerSquareUnit.
        float d = (centre - eye).length() + radius;
        radius += (std::fabs(bend.x) + std::fabs(bend.y)) * d * d * WorldRenderer::kBendPerSquareUnit;
    }
    return view.sees(centre, radius);
}

// The bend a node hands its subtree: its own when its floats say, else its parent's.
Vec2 bendOf(const GameObject& o, Vec2 inherited) {
    const AnimatorFloats* f = o.getComponent<AnimatorFloats>();
    if (!f || !f->has("_IsBend")) return inherited;
    // A value below 0.5 straightens the node and hands zero bend to its children; it does not fall
    // back to the parent's bend.
    if (f->get("_IsBend") < 0.5f) return {0, 0};
    return {f->get("_BendX"), f->get("_BendY")};
}

}  // namespace

// The GL context must still be current here. The tests on the two handles allow for an init() that
// returned before making them.
WorldRenderer::~WorldRenderer() {
    for (auto& m : primitives_) GpuMesh::release(m);
    for (auto& [k, e] : custom_) GpuMesh::release(e.mesh);
    for (auto& [k, e] : roads_) GpuMesh::release(e.mesh);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (emissionSampler_) glDeleteSamplers(1, &emissionSampler_);
}

// The plain shader is built first because useLook() falls back to it, so without it nothing can be
// drawn. The instance buffer has to exist before the primitives are uploaded, since each upload is
// given its handle. Any failure returns false at once and leaves the later steps undone.
bool WorldRenderer::init(std::string* error) {
    if (!variants_[0].program.build(kWorldVertexShader, kWorldFragmentShader, error)) return false;
    // Marked as tried and built so that useLook() takes variant 0 as it is and does not compile it
    // again.
    variants_[0].tried = variants_[0].built = true;
    if (!post_.init(error)) return false;
    if (!fx_.init(error, textures_)) return false;
    if (!sky_.init(error)) return false;
    const unsigned char white[4] = {255, 255, 255, 255};
    // Stands in wherever an item has no picture; setInstances() compares against this handle to
    // switch texturing off.
    white_ = textures_.upload(1, 1, white, true, false);
    glGenBuffers(1, &instanceVbo_);
    // Emission maps (lit windows, far off) read one mip level, not a blend of two: half the
    // cost of a trilinear read per pixel, and a glow's edge does not need more.
    glGenSamplers(1, &emissionSampler_);
    glSamplerParameteri(emissionSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(emissionSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(emissionSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(emissionSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    for (Primitive p : {Primitive::Cube, Primitive::Plane, Primitive::Quad, Primitive::Sphere, Primitive::Cylinder}) {
        MeshData d = MeshData::primitive(p);
        // Stored under the enum's own value, which is how meshFor() and addText() find a primitive
        // again.
        primitives_[static_cast<int>(p)] = GpuMesh::upload(d.positions, d.normals, d.uvs, d.indices, instanceVbo_);
    }
    return true;
}

// Custom meshes are cached by the address of their data, with a reference beside it that tells
// whether that data still lives. Data edited in place at the same address is not uploaded again;
// new geometry needs a new mesh object.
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
    // A different token means another road now sits at this address; a different version means the
    // same road has changed its geometry. Either one replaces the GPU copy, and otherwise the
    // uploaded mesh is used again.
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

// Frees the GPU copies whose source data or road is gone. It may run only once the frame's cameras
// are drawn, because the collected items point straight at the meshes stored in these maps.
// erase() hands back the next entry, so the loops step forward themselves only when they keep one.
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

// Turns one renderer into an item for the solid or the see-through list. The mesh is chosen first,
// then animated floats replace the renderer's values, and only the final alpha decides whether the
// item is dropped and whether it blends.
void WorldRenderer::addMesh(const MeshRenderer& mr, const GameObject& o, const Mat4& world, Vec2 bend) {
    // A custom mesh wins over a road on the same object, and a disabled road leaves the renderer's
    // own primitive to be drawn.
    const RoadMesh* road = mr.customMesh ? nullptr : o.getComponent<RoadMesh>();
    if (road && !road->enabled()) road = nullptr;
    const GpuMesh* mesh = road ? roadMeshFor(*road) : meshFor(mr);
    if (mesh->indexCount == 0) return;
    Color color = road ? tint(mr.color, road->color) : mr.color;
    float emission = mr.emission;
    float sheen = mr.sheen, sheenPower = mr.sheenPower, softFade = mr.softFade;
    bool emissionDriven = mr.emissionDriven;
    // Animated material floats win over the renderer's own values.
    if (const AnimatorFloats* f = o.getComponent<AnimatorFloats>()) {
        if (f->has("_Emission")) {
            emission = std::clamp(f->get("_Emission"), 0.0f, 1.0f);
            // Reaches the shader only with an emission map, where it becomes mapFollows.
            emissionDriven = true;
        }
        // Replaces the alpha outright, the road's tint included, instead of multiplying it.
        if (f->has("_Alpha")) color.a = std::clamp(f->get("_Alpha"), 0.0f, 1.0f);
        if (f->has("_Sheen")) sheen = f->get("_Sheen");
        if (f->has("_SheenPower")) sheenPower = f->get("_SheenPower");
        if (f->has("_SoftFade")) softFade = f->get("_SoftFade");
    }
    // Tested after the animated floats, so an _Alpha of 0 hides the object and an _Alpha above 0
    // can bring back one whose own alpha is 0.
    if (color.a <= 0) return;
    unsigned texture = white_;
    const float* rect = kWholePicture;
    bool seeThrough = color.a < 1;
    if (!mr.texture.empty()) {
        const WorldTexture& t = textures_.get(mr.texture);
        // Without a usable texture the item keeps the white picture, and its colour alone decides
        // whether it is see-through.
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
    if (!mr.emissionMap.empty()) {
        const WorldTexture& map = textures_.get(mr.emissionMap);
        if (map.id) {
            it.emissionMap = map.id;
            it.emissionRect = map.rect;
            it.mapFollows = emissionDriven;
        }
    }
    it.sheen = std::clamp(sheen, 0.0f, 1.0f);
    // The power means nothing without sheen, so it is set to 0 there: two items without sheen but
    // with powers 8 and 32 can still share a draw call.
    it.sheenPower = it.sheen > 0 ? std::max(sheenPower, 1.0f) : 0;
    // Solid items always carry 0, which is why the sort in draw() can leave softFade out although
    // sameGroup() compares it.
    it.softFade = seeThrough ? std::max(softFade, 0.0f) : 0;
    (seeThrough ? seeThrough_ : solid_).push_back(it);
}

// Both sources are needed, or addText() draws nothing. The cache is held by pointer only and must
// outlive the renderer's use of it.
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
    // The colour goes into the text request, so the item below is plain white; tinting it as well
    // would apply the colour twice.
    auto entry = texts_->get(fonts_(), {TextRun{tm.text(), tm.color}}, req);
    float w = 0, h = 0;
    tm.quadSize(entry->width, entry->height, w, h);
    if (!entry->texture || w <= 0 || h <= 0) return;
    // The entry lives until the frame ends (it is kept while drawn every frame).
    Mat4 model = world * Mat4::trs({0, 0, 0}, Quat{}, {w, h, 1});
    const GpuMesh* quad = &primitives_[static_cast<int>(Primitive::Quad)];
    // Text goes to the see-through list whatever its colour, so it is blended and sorted by
    // distance with the other see-through items.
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

// Walks the tree depth first, a node's components before its children. An inactive or destroyed
// node cuts off its whole subtree, while a disabled component is skipped alone and the children
// are still visited. The first enabled light and the first enabled backdrop met on this walk are
// the ones used.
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
    drawCount_ = callCount_ = fxQuads_ = culled_ = chunksDrawn_ = effectCameras_ = glDraws_ = multisampledCameras_ = 0;
    // Whatever framebuffer is bound on entry counts as the screen for this frame, so the caller
    // can direct the picture into one of its own.
    GLint outer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &outer);
    screen_.width = width;
    screen_.height = height;
    screen_.framebuffer = static_cast<unsigned>(outer);
    screen_.texture = colourTexture;
    for (auto& r : scene.roots()) collect(*r, Mat4{}, {0, 0});
    // Lower depth draws first, and the stable sort keeps cameras of equal depth in scene order.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    glViewport(0, 0, width, height);
    // A first camera that does not clear would draw over whatever the framebuffer held before, so
    // the screen is made black for it here.
    if (cameras_.empty() || !cameras_.front()->clear) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    // Solid meshes grouped by kind, picture and facing: the order does not depend on the camera.
    std::sort(solid_.begin(), solid_.end(), [](const Item& a, const Item& b) {
        // These are the fields sameGroup() compares, so alike items end up side by side. Pointers
        // and handles serve only to group; their order has no meaning.
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
        return std::tie(a.emissionMap, a.mapFollows, a.sheen, a.sheenPower) <
               std::tie(b.emissionMap, b.mapFollows, b.sheen, b.sheenPower);
    });
    for (const Camera* cam : cameras_) drawThroughEffects(*cam, aspect);
    dropExpiredMeshes();
    textures_.endFrame();
    post_.endFrame();
    // Mesh calls are counted in callCount_ over all cameras and added once here; sky and particle
    // calls were added as they were drawn.
    glDraws_ += callCount_ + post_.takeDrawCount();
    return static_cast<int>(cameras_.size());
}

// Draws one camera, straight to the screen or by way of temporary pictures that its effects hand
// on. Effects are passed over when the post-processing is unsupported or no first target can be
// had, and the camera then still draws directly.
void WorldRenderer::drawThroughEffects(const Camera& cam, float aspect) {
    effects_.clear();
    int depthBits = 0;
    if (post_.supported())
        for (auto& c : cam.gameObject()->components())
            if (auto* e = dynamic_cast<ImageEffect*>(c.get()); e && e->wantsImage()) {
                effects_.push_back(e);
                depthBits = std::max(depthBits, e->depthBits());
            }
    // This shortcut needs a screen that can be read as a texture, and just one effect, since a
    // second would have to read the first one's result.
    if (effects_.size() == 1 && effects_[0]->addsOver() && screen_.texture) {
        // It reads the picture where the camera drew it and adds its own over it: no copy of the screen.
        ++effectCameras_;
        drawCamera(cam, aspect, screen_.framebuffer);
        effects_[0]->renderImage(post_, screen_, screen_);
        glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
        glViewport(0, 0, screen_.width, screen_.height);
        glActiveTexture(GL_TEXTURE0);
        return;
    }
    RenderTexture* target =
        effects_.empty() ? nullptr : post_.getTemporary(screen_.width, screen_.height, std::max(depthBits, 16));
    if (!target) {
        drawCamera(cam, aspect, screen_.framebuffer);
        return;
    }
    ++effectCameras_;
    if (!cam.clear) {
        // What the cameras before this one drew must show through its picture as it does on the screen.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->framebuffer);
        // Colour only: drawCamera() clears the depth for every camera anyway.
        glBlitFramebuffer(0, 0, screen_.width, screen_.height, 0, 0, screen_.width, screen_.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    drawCamera(cam, aspect, target->framebuffer);
    RenderTexture* source = target;
    // Each effect reads the previous picture and writes the next, so three effects run target to
    // A, A to B, B to screen. A source is released as soon as it has been read, which leaves at
    // most two temporaries of this chain held at once.
    for (size_t i = 0; i < effects_.size(); ++i) {
        RenderTexture* out = i + 1 == effects_.size() ? nullptr : post_.getTemporary(screen_.width, screen_.height);
        effects_[i]->renderImage(post_, *source, out ? *out : screen_);
        post_.releaseTemporary(source);
        source = out;
        if (!out) break;  // the last effect, or no picture to hand on: this one drew to the screen
    }
    // drawCamera() clears and draws into whatever is bound, so the next camera needs the screen
    // and its viewport back.
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
    glViewport(0, 0, screen_.width, screen_.height);
    glActiveTexture(GL_TEXTURE0);
}

// Sets what stays the same for one camera. Uniforms belong to a program, so useLook() calls this
// once per variant and camera; camera_, aspect_ and eye_ must be set before that.
void WorldRenderer::setCameraUniforms(GlProgram& program) {
    const Camera& cam = *camera_;
    program.set("uView", cam.viewMatrix());
    program.set("uProj", cam.projectionMatrix(aspect_));
    program.set("uTex", 0);
    if (light_) {
        program.set("uLightDir", light_->direction().normalized());
        program.set("uLightColor", rgb(light_->color) * light_->intensity);
        program.set("uAmbient", rgb(light_->ambient));
    } else {
        // Without a light, surfaces show their own colour.
        program.set("uLightDir", Vec3{0, -1, 0});
        program.set("uLightColor", Vec3{0, 0, 0});
        program.set("uAmbient", Vec3{1, 1, 1});
    }
    program.set("uFog", cam.fog ? 1 : 0);
    program.set("uFogColor", rgb(cam.fogColor));
    program.set("uFogStart", cam.fogStart);
    program.set("uFogEnd", cam.fogEnd);
    program.set("uBendPerSquareUnit", kBendPerSquareUnit);
    // The sheen's grazing reflection: the sky a glossy surface mirrors is the colour the distance fades to.
    program.set("uSkyColor", cam.fog ? rgb(cam.fogColor) : rgb(cam.clearColor));
    program.set("uEye", eye_);
    program.set("uEmissionMap", kEmissionMapUnit);
}

// Draws one camera's view in a fixed order: solids, sky, see-through items, particles. The caller
// must already have bound the given framebuffer, as it is bound here by nobody unless
// multisampling takes over.
void WorldRenderer::drawCamera(const Camera& cam, float aspect, unsigned framebuffer) {
    // Only a clearing camera may use the multisampled buffer, since that buffer does not hold what
    // earlier cameras drew.
    bool multisampled = cam.clear && target_.bind(screen_.width, screen_.height);
    if (multisampled) ++multisampledCameras_;
    depth_ = SceneDepth{};
    depth_.nearPlane = cam.nearPlane;
    depth_.farPlane = cam.farPlane;
    // With a sky, its dome paints every pixel the solid meshes leave, so only depth needs clearing;
    // the multisampled buffer is cleared whole all the same, as a software GL then need not
    // read its old samples back before drawing over them.
    bool sky = cam.clear && backdrop_;
    if (sky && !multisampled) {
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
    camera_ = &cam;
    aspect_ = aspect;
    // A new number makes every variant's camera uniforms stale, so each is filled again when next
    // used.
    ++cameraSerial_;
    Vec3 eye = cam.transform().position();
    eye_ = eye;
    // Effects, sky and particles bind programs and textures of their own, so the cached bindings
    // are forgotten: -1 matches no variant and 0 no item's texture.
    current_ = -1;
    glActiveTexture(GL_TEXTURE0);
    boundTexture_ = 0;

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    ViewFrustum view(cam, aspect);
    // Near ones first within each group, so hidden pixels fail the depth test before they are shaded.
    cull(solid_, visible_, view, eye);
    // i runs one past the end so that the last group is closed too. For kinds A A B B B the sorts
    // cover items 0 to 1 and then 2 to 4; an empty list never enters the loop.
    for (size_t begin = 0, i = 1; i <= visible_.size(); ++i)
        if (i == visible_.size() || !sameGroup(visible_[i], visible_[begin])) {
            std::sort(visible_.begin() + static_cast<long>(begin), visible_.begin() + static_cast<long>(i),
                      [](const Item& a, const Item& b) { return a.distance < b.distance; });
            begin = i;
        }
    drawAll(visible_, view);
    if (sky) {
        sky_.draw(backdrop_->look, cam, aspect);
        glDraws_ += sky_.lastCallCount();
        // Forces useLook() to select its program again after the sky; the lines below put back the
        // state that the see-through pass counts on.
        current_ = -1;
        glBindVertexArray(0);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glDepthMask(GL_TRUE);
    }
    cull(seeThrough_, visible_, view, eye);
    // The depth is copied out once, and only when something will fade by it.
    bool wantsDepth = fx_.wantsDepth() ||
                      std::any_of(visible_.begin(), visible_.end(), [](const Item& it) { return it.softFade > 0; });
    if (multisampled && wantsDepth) target_.resolveDepth(depth_);
    if (!visible_.empty()) {
        // Blending depends on order, so the farthest go first.
        std::sort(visible_.begin(), visible_.end(),
                  [](const Item& a, const Item& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
        // 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // See-through items are still tested against the solids' depth but write none, so they
        // cannot hide one another or the particles.
        glDepthMask(GL_FALSE);
        softPass_ = true;
        drawAll(visible_, view);
        softPass_ = false;
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    fx_.draw(cam, aspect, textures_, depth_);
    fxQuads_ += fx_.lastQuadCount();
    glDraws_ += fx_.lastCallCount();
    glDisable(GL_DEPTH_TEST);
    if (multisampled) target_.resolveColour(framebuffer);
    depth_ = SceneDepth{};
}

// Copies the items in view and notes each one's distance for the sorts that follow. The source
// list stays untouched for the next camera, and culled_ adds up over all cameras.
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

// Joins only neighbours that are alike, which keeps the list's order: A A B A becomes three calls.
// Meshes split into chunks are drawn item by item, as each item sees different chunks.
void WorldRenderer::drawAll(const std::vector<Item>& items, const ViewFrustum& view) {
    size_t begin = 0;
    for (size_t i = 1; i <= items.size(); ++i)
        if (i == items.size() || !sameGroup(items[i], items[begin])) {
            if (items[begin].mesh->chunks.empty()) {
                drawGroup(items, begin, i);
            } else {
                for (size_t k = begin; k < i; ++k) drawChunks(items[k], view);
            }
            begin = i;
        }
}

// Fills the instance buffer for one group and binds its program, picture and mesh, ready for the
// draw call. The group must be non-empty and alike by sameGroup(), because facing and look are
// read from its first item.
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
        // The layout is 16 floats of model matrix, 9 of normal matrix and these 19, so 44 are
        // written per instance. kInstanceFloats has to leave room for them, and the attributes set
        // up for the mesh must agree with this order.
        std::copy(rest, rest + 19, out + 25);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);
    glFrontFace(items[begin].mirrored ? GL_CW : GL_CCW);
    GlProgram& program = useLook(items[begin]);
    // Looked up only after useLook(), which sets current_ and may have fallen back to variant 0.
    Variant& v = variants_[current_];
    if (items[begin].texture != boundTexture_) {
        boundTexture_ = items[begin].texture;
        glBindTexture(GL_TEXTURE_2D, boundTexture_);
    }
    int textured = boundTexture_ != white_ ? 1 : 0;
    // Remembered per variant, because each program keeps its own value of the uniform.
    if (textured != v.textured) {
        v.textured = textured;
        program.set("uTextured", textured);
    }
    glBindVertexArray(items[begin].mesh->vao);
}

void WorldRenderer::drawGroup(const std::vector<Item>& items, size_t begin, size_t end) {
    const GpuMesh* mesh = begin < end ? items[begin].mesh : nullptr;
    if (!mesh || mesh->indexCount == 0) return;
    setInstances(items, begin, end);
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - begin));
    // Counts objects, while callCount_ counts GL calls: five alike cubes add 5 here and 1 there.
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
        // The instance data is sent once, at the first chunk in view, so an item with every chunk
        // out of view costs no upload and is not counted.
        if (!prepared) {
            visibleOne_.assign(1, it);
            setInstances(visibleOne_, 0, 1);
            prepared = true;
            ++drawCount_;
        }
        // From the first chunk's start to the last one's end, which relies on chunks lying one
        // after another in the index buffer. Chunks at 300 with 150 indices and at 450 with 90
        // give 450 + 90 - 300 = 240.
        int count = mesh.chunks[last].firstIndex + mesh.chunks[last].indexCount - first.firstIndex;
        chunksDrawn_ += last - c + 1;
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<size_t>(first.firstIndex) * sizeof(uint32_t)), 1);
        ++callCount_;
        c = last + 1;
    }
}

// Tells whether two items can share one instanced call. Mesh, picture, facing and sheen are set
// once per call and must match; colour, emission, lights and bend travel with each instance and
// may differ.
bool WorldRenderer::sameGroup(const Item& a, const Item& b) {
    return a.mesh == b.mesh && a.texture == b.texture && a.mirrored == b.mirrored && a.emissionMap == b.emissionMap &&
           a.mapFollows == b.mapFollows && a.sheen == b.sheen && a.sheenPower == b.sheenPower &&
           a.softFade == b.softFade;
}

// The bits form the index into variants_. Soft fading counts only in the see-through pass and only
// while a depth copy is available, so elsewhere the same item gets the variant without it.
int WorldRenderer::featuresOf(const Item& it) const {
    int f = 0;
    if (it.emissionMap) f |= kEmissionMapBit;
    if (it.sheen > 0) f |= kSheenBit;
    if (softPass_ && it.softFade > 0 && depth_.available()) f |= kSoftFadeBit;
    return f;
}

// Makes the right shader variant current, compiling it on first use, and sets the uniforms that
// belong to the item's look.
GlProgram& WorldRenderer::useLook(const Item& it) {
    int f = featuresOf(it);
    Variant* v = &variants_[f];
    if (!v->tried) {
        // Set before building, so a variant that fails is not compiled again on every draw.
        v->tried = true;
        std::vector<const char*> vertexSwitches, fragmentSwitches;
        if (f & kEmissionMapBit) vertexSwitches.push_back("EMISSION_MAP");
        if (f & kSheenBit) vertexSwitches.push_back("SHEEN");
        fragmentSwitches = vertexSwitches;
        // Only the fragment shader has this switch; the other two go to both stages.
        if (f & kSoftFadeBit) fragmentSwitches.push_back("SOFT_FADE");
        std::string vertex = shaderVariant(kWorldVertexShader, vertexSwitches);
        std::string fragment =
            shaderVariant(kWorldFragmentShader, fragmentSwitches, (f & kSoftFadeBit) ? kSoftFadeGlsl : "");
        std::string why;
        v->built = v->program.build(vertex.c_str(), fragment.c_str(), &why);
        // Logged once: the meshes that asked for it are drawn plain from now on.
        if (!v->built) Log::error("WorldRenderer: shader variant " + std::to_string(f) + " failed: " + why);
    }
    if (!v->built) {
        // Clearing the bits also skips the uniform blocks below, which the plain program has no
        // use for.
        f = 0;
        v = &variants_[0];
    }
    if (current_ != f) {
        v->program.use();
        current_ = f;
    }
    if (v->cameraSerial != cameraSerial_) {
        setCameraUniforms(v->program);
        v->cameraSerial = cameraSerial_;
    }
    if (f & kEmissionMapBit) {
        glActiveTexture(GL_TEXTURE0 + kEmissionMapUnit);
        glBindTexture(GL_TEXTURE_2D, it.emissionMap);
        // Unit 0 must be active again, because setInstances() binds the main picture right after
        // this.
        glActiveTexture(GL_TEXTURE0);
        const float* r = it.emissionRect ? it.emissionRect : kWholePicture;
        // Only a whole picture has mip levels; an atlas sprite is read as its atlas is set up.
        glBindSampler(kEmissionMapUnit, r[2] > 0 ? 0 : emissionSampler_);
        glUniform4f(v->program.uniform("uEmissionRect"), r[0], r[1], r[2], r[3]);
        v->program.set("uEmissionFollows", it.mapFollows ? 1.0f : 0.0f);
    }
    if (f & kSheenBit) {
        v->program.set("uSheen", it.sheen);
        v->program.set("uSheenPower", it.sheenPower);
    }
    if (f & kSoftFadeBit) depth_.apply(v->program, kDepthUnit, it.softFade);
    return v->program;
}

}  // namespace bw
