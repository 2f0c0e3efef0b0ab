// Draws the 3D world: every active camera in depth order, each showing the
// mesh renderers lit by one directional light plus ambient, with optional
// linear fog. Solid meshes first, then see-through ones from far to near,
// then particles and trails (FxRenderer); behind them all, the scene's sky
// (SkyBackdrop) when it has one. Meshes of one kind and picture go
// to the GPU as one instanced draw, because a software GL pays dearly for
// every call; whatever lies wholly outside a camera's view is left out, and
// of a long mesh (a road) only the runs of triangles in view are drawn. Road
// meshes are uploaded again when their road is rebuilt.
//
// Material values a node's meshes are drawn with: the floats "_Emission" and
// "_Alpha" (AnimatorFloats), the road lights "_ColorL" and "_ColorR"
// (ShaderColors), and the bend: a node whose floats hold "_IsBend" 1 bends,
// with its whole subtree, by "_BendX" sideways and "_BendY" upward times the
// square of the distance ahead of the eye (kBendPerSquareUnit); "_IsBend" 0
// keeps a subtree straight. A camera whose node carries image effects
// (ImageEffect) draws through them (PostRenderer).
//
// Richer surfaces, each a MeshRenderer template field and a key of a material
// asset ("Materials/..."); a mesh without them looks exactly as before:
//   "_EmissionMap": "Textures/..."  a picture (as `texture` names one, read at
//       the same uvs) whose colour is added unlit over the lit surface: lit
//       windows, lamp heads. Added at full strength, or at the node's emission
//       when that is driven: a "_Emission" float (AnimatorFloats) or a MusicGlow
//       on the mesh, so the map throbs with the music.
//   "_Sheen": 0..1 and "_SheenPower" (sharpness, default 24): a highlight of the
//       light's colour and a grazing reflection of the sky (the camera's fog
//       colour, its clear colour without fog) that moves with the eye, for
//       glossy surfaces such as the road. The highlight is worked out per
//       pixel, so only meshes that ask for it pay for it.
//   "_SoftFade": units (default 0 = a hard cut): a see-through mesh (a glow)
//       fades out over this distance in front of the solid surfaces behind it.
// The floats "_Sheen", "_SheenPower" and "_SoftFade" of AnimatorFloats win
// over the renderer's, as "_Emission" does. Particle systems fade the same way
// over their `softFade` (default 0.75 units), trails over theirs (default 0).
// The fade needs the world's depth, which the multisampled world pass keeps
// (setMultisampling; the game turns it off on the low graphics setting): without
// it fades are hard cuts as before. Cameras that do not clear draw straight into
// the picture, without multisampling or fades.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/FxRenderer.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/MeshData.h"
#include "platform/render/PostRenderer.h"
#include "platform/render/SceneDepth.h"
#include "platform/render/SkyRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/WorldTarget.h"

namespace bw {

class Camera;
class FontStack;
class TextMesh;
class TextTextureCache;
class GameObject;
class ImageEffect;
class Light;
class MeshRenderer;
class RoadMesh;
class Scene;
class SkyBackdrop;
class ViewFrustum;

class WorldRenderer {
public:
    WorldRenderer() = default;
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Compiles the shaders and uploads the primitives; false with `error` set.
    bool init(std::string* error);
    // Where world texts (TextMesh) get their fonts and pictures; without it they are not drawn.
    // The font stack is asked for only when a text is drawn.
    void setTextSource(std::function<FontStack&()> fonts, TextTextureCache* texts);
    // Draws every camera into the bound framebuffer; answers how many cameras drew
    // (with none the frame is cleared to black). `colourTexture` is that framebuffer's
    // colour as a texture (0 when it has none): an image effect that adds over the
    // picture reads it there instead of having the camera draw into a picture of its own.
    int draw(const Scene& scene, int width, int height, unsigned colourTexture = 0);
    // Meshes drawn in the last frame, over all cameras.
    size_t lastDrawCount() const { return drawCount_; }
    // Instanced draw calls made in the last frame, over all cameras.
    size_t lastCallCount() const { return callCount_; }
    // Every GL draw call of the last frame: meshes, skies, particles and trails, image effects.
    size_t lastGlDrawCount() const { return glDraws_; }
    // Smoothed edges: cameras that clear draw through a multisampled buffer (WorldTarget),
    // which also keeps the depth soft see-through pieces fade by. On unless switched off.
    void setMultisampling(bool on) { target_.setEnabled(on); }
    bool multisampling() const { return target_.enabled(); }
    // Cameras that drew through the multisampled buffer in the last frame.
    size_t lastMultisampledCameraCount() const { return multisampledCameras_; }
    // Particle quads and trail segments drawn in the last frame.
    size_t lastFxQuadCount() const { return fxQuads_; }
    // Times a sky was built and uploaded (once per look).
    size_t skyUploadCount() const { return sky_.uploadCount(); }
    // Road meshes uploaded so far (one per road rebuild that was drawn).
    size_t roadUploadCount() const { return roadUploads_; }

    // Meshes left out of the last frame because no camera could see them.
    size_t lastCulledCount() const { return culled_; }
    // Chunks of cut-up meshes (roads) drawn in the last frame.
    size_t lastChunkCount() const { return chunksDrawn_; }
    // Cameras drawn through image effects in the last frame.
    size_t lastEffectCameraCount() const { return effectCameras_; }

    // The pictures and passes image effects use.
    PostRenderer& post() { return post_; }

    // A bend of 1 moves a point this far sideways (or up) per square unit of its distance ahead.
    static constexpr float kBendPerSquareUnit = 0.01f;

private:
    struct Item {
        Mat4 model;
        const GpuMesh* mesh;
        unsigned texture;
        const float* uvRect;  // 4 floats, all 0 for a whole picture
        Color color;
        float emission;
        Vec3 centre;     // of the mesh's bounds, in the world
        float scale;     // the model's largest axis scale, for bounds
        bool mirrored;   // an odd number of negative scales turns the faces inside out
        float distance;  // from the camera being drawn
        Color lightL{0, 0, 0, 0}, lightR{0, 0, 0, 0};
        Vec2 bend{0, 0};
        unsigned emissionMap = 0;             // 0 = none
        const float* emissionRect = nullptr;  // 4 floats as uvRect
        bool mapFollows = false;              // the map is added times the emission
        float sheen = 0, sheenPower = 0, softFade = 0;
    };
    // One variant of the world shader: the plain one, or with some of its switches.
    struct Variant {
        GlProgram program;
        bool tried = false, built = false;
        int textured = -1;          // its picture switch as last set, -1 = unknown
        unsigned cameraSerial = 0;  // the camera its uniforms were set for
    };
    enum Feature : int { kEmissionMapBit = 1, kSheenBit = 2, kSoftFadeBit = 4, kVariants = 8 };
    struct CustomEntry {
        std::weak_ptr<const MeshData> data;
        GpuMesh mesh;
    };
    struct RoadEntry {
        std::shared_ptr<LifeToken> token;
        uint64_t version = 0;
        GpuMesh mesh;
    };
    const GpuMesh* meshFor(const MeshRenderer& r);
    const GpuMesh* roadMeshFor(const RoadMesh& road);
    void collect(GameObject& o, const Mat4& parent, Vec2 bend);
    void addMesh(const MeshRenderer& mr, const GameObject& o, const Mat4& world, Vec2 bend);
    void addText(const TextMesh& tm, const Mat4& world, Vec2 bend);
    // Draws the camera, through the image effects on its node that want this frame's picture.
    void drawThroughEffects(const Camera& cam, float aspect);
    // Draws the camera into `framebuffer` (bound), through the multisampled buffer when it clears.
    void drawCamera(const Camera& cam, float aspect, unsigned framebuffer);
    // Sets the camera's uniforms on a program of the world shader.
    void setCameraUniforms(GlProgram& program);
    // The switches an item's look needs (soft fades only while see-through pieces draw over a depth).
    int featuresOf(const Item& it) const;
    // The program for a group of items of the same look, in use, with the look's uniforms set.
    GlProgram& useLook(const Item& it);
    // Whether two items can go in one instanced call.
    static bool sameGroup(const Item& a, const Item& b);
    // Keeps of `from` what the frustum may see, in order, into `to`.
    void cull(const std::vector<Item>& from, std::vector<Item>& to, const ViewFrustum& view, Vec3 eye);
    // Draws items[begin, end), all of one mesh, picture and facing, as one instanced call.
    void drawGroup(const std::vector<Item>& items, size_t begin, size_t end);
    // Draws one item of a cut-up mesh: the runs of its chunks in view.
    void drawChunks(const Item& it, const ViewFrustum& view);
    void drawAll(const std::vector<Item>& items, const ViewFrustum& view);
    void setInstances(const std::vector<Item>& items, size_t begin, size_t end);
    void dropExpiredMeshes();

    Variant variants_[kVariants];  // [0] the plain shader, built at init
    int current_ = -1;             // the variant in use, -1 = none known
    unsigned cameraSerial_ = 0;    // counts cameras drawn, so a variant knows its uniforms are old
    const Camera* camera_ = nullptr;
    float aspect_ = 1;
    WorldTarget target_;
    SceneDepth depth_;       // of the camera being drawn; no texture while solid meshes draw
    bool softPass_ = false;  // see-through meshes are drawing over depth_
    PostRenderer post_;
    RenderTexture screen_;  // what the cameras draw into this frame
    std::vector<ImageEffect*> effects_;
    TextureCache textures_;
    FxRenderer fx_;
    SkyRenderer sky_;
    const SkyBackdrop* backdrop_ = nullptr;  // the scene's first, this frame
    std::function<FontStack&()> fonts_;
    TextTextureCache* texts_ = nullptr;
    unsigned white_ = 0;
    GpuMesh primitives_[5];
    std::map<const MeshData*, CustomEntry> custom_;
    std::map<const RoadMesh*, RoadEntry> roads_;
    std::vector<Item> solid_, seeThrough_, visible_, visibleOne_;
    std::vector<float> instanceData_;
    unsigned instanceVbo_ = 0;
    unsigned emissionSampler_ = 0;  // how emission maps are read
    std::vector<const Camera*> cameras_;
    const Light* light_ = nullptr;
    Vec3 eye_;  // of the camera being drawn
    unsigned boundTexture_ = 0;
    size_t drawCount_ = 0, callCount_ = 0, fxQuads_ = 0, roadUploads_ = 0, culled_ = 0, chunksDrawn_ = 0;
    size_t effectCameras_ = 0, glDraws_ = 0, multisampledCameras_ = 0;
};

}  // namespace bw
