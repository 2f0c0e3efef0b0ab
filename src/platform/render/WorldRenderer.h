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
#include "platform/render/SkyRenderer.h"
#include "platform/render/TextureCache.h"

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
    };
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
    void drawCamera(const Camera& cam, float aspect);
    // Keeps of `from` what the frustum may see, in order, into `to`.
    void cull(const std::vector<Item>& from, std::vector<Item>& to, const ViewFrustum& view, Vec3 eye);
    // Draws items[begin, end), all of one mesh, picture and facing, as one instanced call.
    void drawGroup(const std::vector<Item>& items, size_t begin, size_t end);
    // Draws one item of a cut-up mesh: the runs of its chunks in view.
    void drawChunks(const Item& it, const ViewFrustum& view);
    void drawAll(const std::vector<Item>& items, const ViewFrustum& view);
    void setInstances(const std::vector<Item>& items, size_t begin, size_t end);
    void dropExpiredMeshes();

    GlProgram program_;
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
    std::vector<const Camera*> cameras_;
    const Light* light_ = nullptr;
    Vec3 eye_;  // of the camera being drawn
    unsigned boundTexture_ = 0;
    int textured_ = -1;  // the shader's picture switch as last set, -1 = unknown
    size_t drawCount_ = 0, callCount_ = 0, fxQuads_ = 0, roadUploads_ = 0, culled_ = 0, chunksDrawn_ = 0;
    size_t effectCameras_ = 0;
};

}  // namespace bw
