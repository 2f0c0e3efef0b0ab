// Draws the 3D world: every active camera in depth order, each showing the
// mesh renderers lit by one directional light plus ambient, with optional
// linear fog. Solid meshes first, then see-through ones from far to near,
// then particles and trails (FxRenderer). Meshes of one kind and picture go
// to the GPU as one instanced draw, because a software GL pays dearly for
// every call. Road meshes are uploaded again when their road is rebuilt.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/FxRenderer.h"
#include "platform/render/GlProgram.h"
#include "platform/render/MeshData.h"
#include "platform/render/TextureCache.h"

namespace bw {

class Camera;
class GameObject;
class Light;
class MeshRenderer;
class RoadMesh;
class Scene;

class WorldRenderer {
public:
    WorldRenderer() = default;
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Compiles the shaders and uploads the primitives; false with `error` set.
    bool init(std::string* error);
    // Draws every camera into the bound framebuffer; answers how many cameras drew
    // (with none the frame is cleared to black).
    int draw(const Scene& scene, int width, int height);
    // Meshes drawn in the last frame, over all cameras.
    size_t lastDrawCount() const { return drawCount_; }
    // Instanced draw calls made in the last frame, over all cameras.
    size_t lastCallCount() const { return callCount_; }
    // Particle quads and trail segments drawn in the last frame.
    size_t lastFxQuadCount() const { return fxQuads_; }
    // Road meshes uploaded so far (one per road rebuild that was drawn).
    size_t roadUploadCount() const { return roadUploads_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct Item {
        Mat4 model;
        const GpuMesh* mesh;
        unsigned texture;
        const float* uvRect;  // 4 floats, all 0 for a whole picture
        Color color;
        float emission;
        Vec3 position;
        bool mirrored;   // an odd number of negative scales turns the faces inside out
        float distance;  // from the camera being drawn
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
    GpuMesh upload(const std::vector<Vec3>& positions, const std::vector<Vec3>& normals, const std::vector<Vec2>& uvs,
                   const std::vector<uint32_t>& indices);
    static void release(GpuMesh& m);
    const GpuMesh* meshFor(const MeshRenderer& r);
    const GpuMesh* roadMeshFor(const RoadMesh& road);
    void collect(GameObject& o, const Mat4& parent);
    void addMesh(const MeshRenderer& mr, const GameObject& o, const Mat4& world);
    void drawCamera(const Camera& cam, float aspect);
    // Draws items[begin, end), all of one mesh, picture and facing, as one instanced call.
    void drawGroup(const std::vector<Item>& items, size_t begin, size_t end);
    void drawAll(const std::vector<Item>& items);
    void dropExpiredMeshes();

    GlProgram program_;
    TextureCache textures_;
    FxRenderer fx_;
    unsigned white_ = 0;
    GpuMesh primitives_[5];
    std::map<const MeshData*, CustomEntry> custom_;
    std::map<const RoadMesh*, RoadEntry> roads_;
    std::vector<Item> solid_, seeThrough_;
    std::vector<float> instanceData_;
    std::vector<float> interleaved_;
    unsigned instanceVbo_ = 0;
    std::vector<const Camera*> cameras_;
    const Light* light_ = nullptr;
    unsigned boundTexture_ = 0;
    size_t drawCount_ = 0, callCount_ = 0, fxQuads_ = 0, roadUploads_ = 0;
};

}  // namespace bw
