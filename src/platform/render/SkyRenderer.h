// Draws a SkyBackdrop behind a camera's view: its triangles, built once per
// look, turned with the camera but never moved, on the far plane. It is drawn
// after the solid meshes, so it is shaded only where none covers it, and
// before the see-through ones, which blend over it. Needs a GL context.
#pragma once
#include <string>

#include "platform/render/GlProgram.h"
#include "platform/render/SkyBackdrop.h"

namespace bw {

class Camera;

class SkyRenderer {
public:
    SkyRenderer() = default;
    ~SkyRenderer();
    SkyRenderer(const SkyRenderer&) = delete;
    SkyRenderer& operator=(const SkyRenderer&) = delete;

    // Compiles the sky's shader and makes its buffers; false with `error` set.
    bool init(std::string* error);
    // Draws the look behind what `cam` sees (rebuilding its triangles when the look changed).
    void draw(const SkyLook& look, const Camera& cam, float aspect);
    // Times the sky's triangles were built and uploaded (once per look and distance).
    size_t uploadCount() const { return uploads_; }
    // GL draw calls of the last draw.
    size_t lastCallCount() const { return calls_; }

private:
    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int vertexCount_ = 0;  // indices drawn
    SkyLook built_;
    float builtRadius_ = -1;
    size_t uploads_ = 0, calls_ = 0;
};

}  // namespace bw
