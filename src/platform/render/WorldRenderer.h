// Draws the 3D world: every active camera in depth order, each showing the
// mesh renderers lit by one directional light plus ambient, with optional
// linear fog. Solid meshes first, then see-through ones from far to near.
// Meshes of one kind go to the GPU as one instanced draw, because a software
// GL pays dearly for every call.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/GlProgram.h"
#include "platform/render/MeshData.h"

namespace bw {

class Camera;
class GameObject;
class Light;
class Scene;

class WorldRenderer {
public:
    WorldRenderer() = default;
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Compiles the shader and uploads the primitives; false with `error` set.
    bool init(std::string* error);
    // Draws every camera into the bound framebuffer; answers how many cameras drew
    // (with none the frame is cleared to black).
    int draw(const Scene& scene, int width, int height);
    // Meshes drawn in the last frame, over all cameras.
    size_t lastDrawCount() const { return drawCount_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct Item {
        Mat4 model;
        const GpuMesh* mesh;
        Color color;
        float emission;
        Vec3 position;
        bool mirrored;  // an odd number of negative scales turns the faces inside out
        float distance;  // from the camera being drawn
    };
    struct CustomEntry {
        std::weak_ptr<const MeshData> data;
        GpuMesh mesh;
    };
    GpuMesh upload(const MeshData& data) const;
    static void release(GpuMesh& m);
    const GpuMesh* meshFor(const class MeshRenderer& r);
    void collect(GameObject& o, const Mat4& parent);
    void drawCamera(const Camera& cam, float aspect);
    // Draws items[begin, end), all of one mesh and facing, as one instanced call.
    void drawGroup(const std::vector<Item>& items, size_t begin, size_t end);
    void drawAll(const std::vector<Item>& items);
    void dropExpiredMeshes();

    GlProgram program_;
    GpuMesh primitives_[5];
    std::map<const MeshData*, CustomEntry> custom_;
    std::vector<Item> solid_, seeThrough_;
    std::vector<float> instanceData_;
    unsigned instanceVbo_ = 0;
    std::vector<const Camera*> cameras_;
    const Light* light_ = nullptr;
    size_t drawCount_ = 0;
};

}  // namespace bw
