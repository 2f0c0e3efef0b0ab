#include "platform/render/SkyRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/render/Camera.h"

namespace bw {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aDir;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aDir, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

SkyRenderer::~SkyRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyRenderer::init(std::string* error) {
    if (!program_.build(kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = 7 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void SkyRenderer::draw(const SkyLook& look, const Camera& cam, float aspect) {
    if (!vao_) return;
    // Halfway between the clipping planes: always inside the view's depth range.
    float radius = std::clamp((cam.nearPlane + cam.farPlane) * 0.5f, cam.nearPlane * 2, 500.0f);
    if (builtRadius_ != radius || !(built_ == look)) {
        std::vector<SkyVertex> tris = SkyBackdrop::build(look, radius);
        std::vector<float> data;
        data.reserve(tris.size() * 7);
        for (const SkyVertex& v : tris)
            data.insert(data.end(), {v.dir.x, v.dir.y, v.dir.z, v.color.r, v.color.g, v.color.b, v.color.a});
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        vertexCount_ = static_cast<int>(tris.size());
        built_ = look;
        builtRadius_ = radius;
        ++uploads_;
    }
    // The camera's turn without its place: the sky is at infinity.
    Mat4 view = cam.viewMatrix();
    view.m[12] = view.m[13] = view.m[14] = 0;
    program_.use();
    program_.set("uViewProj", cam.projectionMatrix(aspect) * view);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    // The dome covers every pixel and is opaque: blending is paid only for the few pieces over it.
    int dome = std::min(vertexCount_, SkyBackdrop::domeVertexCount());
    glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, 0, dome);
    if (vertexCount_ > dome) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, dome, vertexCount_ - dome);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace bw
