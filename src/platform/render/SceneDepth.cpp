/*
 * Hands a stored depth picture to a shader for soft fading, and builds shader variants by splicing
 * text into their source.
 */
#include "platform/render/SceneDepth.h"

#include <epoxy/gl.h>

#include <cstring>

namespace bw {

// The program must already be in use, since glUniform4f writes to the current one.
void SceneDepth::apply(GlProgram& program, int unit, float fade) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
    program.set("uSceneDepth", unit);
    glUniform4f(program.uniform("uDepthParams"), nearPlane, farPlane, 1.0f / static_cast<float>(width),
                1.0f / static_cast<float>(height));
    // The shader divides by this, so zero or less becomes a tiny distance, close to a hard cut.
    program.set("uSoftFade", fade > 1e-4f ? fade : 1e-4f);
}

std::string shaderVariant(const char* source, const std::vector<const char*>& defines, const char* extra) {
    // GLSL wants the version line first, so additions go right after the first newline.
    const char* eol = std::strchr(source, '\n');
    size_t head = eol ? static_cast<size_t>(eol - source) + 1 : 0;
    std::string out(source, head);
    for (const char* d : defines) out += std::string("#define ") + d + " 1\n";
    out += extra;
    out += source + head;
    return out;
}

}  // namespace bw
