/*
 * Serves image effects with a pool of lent pictures and a set of full-screen draws. Nothing works
 * until init has built the programs and the vertex array. An effect then borrows pictures with
 * getTemporary, draws between them with blit and hands them back with releaseTemporary. endFrame
 * ages the pictures left in the pool and frees those idle too long, so the pool follows what
 * effects currently use. GL work here goes to whichever context is current.
 */
#include "platform/render/PostRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/PostShaders.h"

namespace bw {
namespace {

// A picture unused this many frames is freed: an effect switched off gives its memory back.
constexpr int kIdleFramesKept = 3;

}  // namespace

// The slots own their pictures, so a pointer still held by an effect is dangling after this. The
// GL context must still be current for the deletes.
PostRenderer::~PostRenderer() {
    for (Slot& s : pool_) free(*s.texture);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool PostRenderer::init(std::string* error) {
    struct Program {
        GlProgram* program;
        const char* fragment;
        const char* name;
    };
    const Program programs[] = {{&copy_, kPostCopyFragment, "Copy"},
                                {&prefilter_, kBloomPrefilterFragment, "Bloom prefilter"},
                                {&down_, kBloomDownFragment, "Bloom down-sample"},
                                {&up_, kBloomUpFragment, "Bloom up-sample"},
                                {&combine_, kBloomCombineFragment, "Bloom combine"},
                                {&add_, kBloomAddFragment, "Bloom add"},
                                {&screen_, kScreenEffectFragment, "ScreenEffect"}};
    // The first program that fails ends init with ready_ still false, so blit draws nothing and
    // getTemporary returns null.
    for (const Program& p : programs) {
        std::string why;
        if (!p.program->build(kPostVertexShader, p.fragment, &why)) {
            if (error) *error = std::string(p.name) + ": " + why;
            return false;
        }
    }
    glGenVertexArrays(1, &vao_);  // the core profile draws nothing without one, even with no attributes
    ready_ = true;
    return true;
}

// Expects width, height and depthBits to be filled in already and adds the GL objects to match.
// Changes the current bindings: texture and framebuffer end at 0 whatever was bound before. On
// failure the partly made objects are deleted.
bool PostRenderer::make(RenderTexture& t) {
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter reads mipmaps, and only level 0 exists here, so the texture
    // would be incomplete without this. Linear reads also give the bloom passes their averaging
    // taps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The box taps of the bloom passes reach past the border; clamping keeps them from picking up
    // the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    if (t.depthBits > 0) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, t.depthBits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, t.width,
                              t.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) free(t);
    return ok;
}

// Zeroing the names makes a second call harmless.
void PostRenderer::free(RenderTexture& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.texture) glDeleteTextures(1, &t.texture);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t.framebuffer = t.texture = t.depth = 0;
}

RenderTexture* PostRenderer::getTemporary(int width, int height, int depthBits) {
    if (!supported()) return nullptr;
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Rounded before the search so that equivalent requests share a slot: 8 becomes 16, 32 becomes
    // 24, and a negative value means no depth.
    depthBits = depthBits <= 0 ? 0 : (depthBits <= 16 ? 16 : 24);
    for (Slot& s : pool_) {
        RenderTexture& t = *s.texture;
        // Only an exact match is reused, never a larger picture, because passes read and fill the
        // whole of one.
        if (!s.lent && t.width == width && t.height == height && t.depthBits == depthBits) {
            s.lent = true;
            s.idleFrames = 0;
            return &t;
        }
    }
    auto t = std::make_unique<RenderTexture>();
    t->width = width;
    t->height = height;
    t->depthBits = depthBits;
    if (!make(*t)) {
        // Effects see the platform as unable from now on and switch themselves off.
        Log::error("PostRenderer.getTemporary: a " + std::to_string(width) + " x " + std::to_string(height) +
                   " render target cannot be made");
        // Nothing here clears this flag, so later requests return null even if they would fit.
        // Blits between pictures already lent still work, since blit tests only ready_.
        failed_ = true;
        return nullptr;
    }
    ++created_;
    // The slot holds the picture through a pointer, so lent addresses stay valid when the vector
    // grows or erases other slots.
    pool_.push_back({std::move(t), true, 0});
    return pool_.back().texture.get();
}

// Only marks the slot as free to lend; the GL objects stay for reuse. A pointer that is not from
// the pool is ignored.
void PostRenderer::releaseTemporary(RenderTexture* t) {
    if (!t) return;
    for (Slot& s : pool_)
        if (s.texture.get() == t) {
            s.lent = false;
            return;
        }
}

size_t PostRenderer::lentCount() const {
    return static_cast<size_t>(std::count_if(pool_.begin(), pool_.end(), [](const Slot& s) { return s.lent; }));
}

void PostRenderer::endFrame() {
    for (auto it = pool_.begin(); it != pool_.end();) {
        // Lent pictures are not aged, as the test stops before the increment. One released and not
        // borrowed again is kept through three calls and freed on the fourth.
        if (!it->lent && ++it->idleFrames > kIdleFramesKept) {
            free(*it->texture);
            it = pool_.erase(it);
        } else {
            ++it;
        }
    }
}

// Null means that the shader or the pass number is unknown; blit then falls back to a copy.
GlProgram* PostRenderer::programFor(const std::string& shader, int pass) {
    if (shader == "Bloom") {
        GlProgram* passes[] = {&prefilter_, &down_, &up_, &combine_, &add_};
        return pass >= 0 && pass < 5 ? passes[pass] : nullptr;
    }
    if (shader == "ScreenEffect") return pass == 0 ? &screen_ : nullptr;
    if (shader == "Copy") return pass == 0 ? &copy_ : nullptr;
    return nullptr;
}

void PostRenderer::blit(const RenderTexture& source, RenderTexture& destination, const PostMaterial* material,
                        int pass) {
    // A source without a texture leaves the destination untouched and is not counted as a draw. A
    // destination with framebuffer 0 is fine: it is the window's own.
    if (!ready_ || !source.texture) return;
    GlProgram* program = material ? programFor(material->shader(), pass) : &copy_;
    if (!program) {
        Log::error("PostRenderer.blit: no pass " + std::to_string(pass) + " in the post shader '" + material->shader() +
                   "'; copied unchanged");
        program = &copy_;
        material = nullptr;
    }
    // The framebuffer, viewport, depth test and culling stay as set here after the call. Only the
    // depth mask is turned back on and additive blending off.
    glBindFramebuffer(GL_FRAMEBUFFER, destination.framebuffer);
    glViewport(0, 0, destination.width, destination.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // These two passes add to what the target holds, so it must already have the contents to build
    // on. The others overwrite it.
    bool additive = program == &up_ || program == &add_;
    if (additive) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        glDisable(GL_BLEND);
    }
    // Must come before the uniforms, because glUniform2f writes to the program in use.
    program->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.texture);
    program->set("_MainTex", 0);
    glUniform2f(program->uniform("_MainTex_TexelSize"), 1.0f / static_cast<float>(source.width),
                1.0f / static_cast<float>(source.height));
    if (material) {
        // Unit 0 belongs to "_MainTex", so the material's pictures start at 1, in name order. A
        // skipped picture uses up no unit.
        int unit = 1;
        for (const auto& [name, tex] : material->textures()) {
            if (!tex || !tex->texture) continue;
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, tex->texture);
            program->set(name.c_str(), unit);
            ++unit;
        }
        for (const auto& [name, v] : material->vectors()) program->set(name.c_str(), v);
        for (const auto& [name, v] : material->floats()) program->set(name.c_str(), v);
        glActiveTexture(GL_TEXTURE0);
    }
    glBindVertexArray(vao_);
    // The vertex shader makes the corners (-1, -1), (3, -1) and (-1, 3) from the numbers 0, 1 and
    // 2: one triangle covering the whole target with no diagonal seam.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++draws_;
    glBindVertexArray(0);
    if (additive) glDisable(GL_BLEND);
    // Clearing depth obeys this mask too, so leaving it off would make a later depth clear do
    // nothing.
    glDepthMask(GL_TRUE);
}

}  // namespace bw
