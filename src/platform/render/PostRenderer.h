// The GL side of image effects: lends pictures (colour textures with an
// optional depth buffer, kept in a pool and reused by size, so a steady
// effect makes no GL objects after its first frame) and draws one picture
// into another through the built-in post shaders. Pictures not lent for a
// few frames are freed. Needs a current GL 3.3 context.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/PostPass.h"

namespace bw {

class PostRenderer : public PostPass {
public:
    PostRenderer() = default;
    ~PostRenderer() override;
    PostRenderer(const PostRenderer&) = delete;
    PostRenderer& operator=(const PostRenderer&) = delete;

    // Compiles the post shaders; false with `error` set.
    bool init(std::string* error);
    // Whether pictures can be lent: false before init or once one could not be made.
    bool supported() const { return ready_ && !failed_; }

    RenderTexture* getTemporary(int width, int height, int depthBits = 0) override;
    void releaseTemporary(RenderTexture* t) override;
    void blit(const RenderTexture& source, RenderTexture& destination, const PostMaterial* material, int pass) override;

    // Frees the pictures nobody has borrowed for a while; once a frame.
    void endFrame();
    // Pictures made so far (a steady frame makes none).
    size_t createdCount() const { return created_; }
    // Pictures lent and not yet given back.
    size_t lentCount() const;
    // Passes drawn since last asked (each one GL draw call), and starts counting again.
    size_t takeDrawCount() { return std::exchange(draws_, 0); }

private:
    struct Slot {
        std::unique_ptr<RenderTexture> texture;
        bool lent = false;
        int idleFrames = 0;
    };
    GlProgram* programFor(const std::string& shader, int pass);
    bool make(RenderTexture& t);
    static void free(RenderTexture& t);

    GlProgram copy_, prefilter_, down_, up_, combine_, add_, screen_;
    unsigned vao_ = 0;
    bool ready_ = false, failed_ = false;
    std::vector<Slot> pool_;
    size_t created_ = 0, draws_ = 0;
};

}  // namespace bw
