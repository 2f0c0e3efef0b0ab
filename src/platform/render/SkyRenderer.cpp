#include "platform/render/SkyRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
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
    // On the far plane: behind everything, and hidden wherever the world already drew.
    gl_Position = (uViewProj * vec4(aDir, 1.0)).xyww;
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
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyRenderer::init(std::string* error) {
    if (!program_.build(kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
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
    calls_ = 0;
    if (!vao_) return;
    // Halfway between the clipping planes: always inside the view's depth range.
    float radius = std::clamp((cam.nearPlane + cam.farPlane) * 0.5f, cam.nearPlane * 2, 500.0f);
    if (builtRadius_ != radius || !(built_ == look)) {
        // Corners shared by neighbouring triangles are sent once: a software GL shades every vertex it is given.
        std::vector<SkyVertex> tris = SkyBackdrop::build(look, radius);
        std::vector<float> data;
        std::vector<uint32_t> indices;
        std::map<std::array<float, 7>, uint32_t> seen;
        indices.reserve(tris.size());
        for (const SkyVertex& v : tris) {
            std::array<float, 7> key{v.dir.x, v.dir.y, v.dir.z, v.color.r, v.color.g, v.color.b, v.color.a};
            auto [it, added] = seen.emplace(key, static_cast<uint32_t>(seen.size()));
            if (added) data.insert(data.end(), key.begin(), key.end());
            indices.push_back(it->second);
        }
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        vertexCount_ = static_cast<int>(indices.size());
        built_ = look;
        builtRadius_ = radius;
        ++uploads_;
    }
    // The camera's turn without its place: the sky is at infinity.
    Mat4 view = cam.viewMatrix();
    view.m[12] = view.m[13] = view.m[14] = 0;
    program_.use();
    program_.set("uViewProj", cam.projectionMatrix(aspect) * view);
    // Drawn after the solid meshes: the depth test leaves out the pixels they cover,
    // so the sky is only shaded where it shows.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    // The dome covers every pixel and is opaque: blending is paid only for the few pieces over it.
    int dome = std::min(vertexCount_, SkyBackdrop::domeVertexCount());
    glDisable(GL_BLEND);
    glDrawElements(GL_TRIANGLES, dome, GL_UNSIGNED_INT, nullptr);
    calls_ = 1;
    if (vertexCount_ > dome) {
        ++calls_;
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawElements(GL_TRIANGLES, vertexCount_ - dome, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(dome) * sizeof(uint32_t)));
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace bw
