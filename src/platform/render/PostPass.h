// What an image effect works with: pictures the renderer lends it, post
// shaders with their values, and one operation, drawing one picture into
// another through a pass of a shader. The GL renderer implements PostPass;
// a test may record the calls instead.
//
// Built-in post shaders (their GLSL is in PostShaders.h):
//   "Copy"          pass 0: the source unchanged.
//   "Bloom"         pass 0 prefilter (one bilinear tap, the 2 x 2 average of
//                   a source twice the target's size, then the soft
//                   threshold curve of "_Filter"), pass 1 down-sample (a
//                   4-tap box), pass 2 up-sample (a 4-tap box, added to what
//                   the target holds), pass 3 combine ("_SourceTex", of the
//                   target's size, plus "_Intensity" times the up-sampled
//                   picture), pass 4 add (only "_Intensity" times the
//                   up-sampled picture, added to what the target holds: the
//                   combine for a target that already shows the source).
//   "ScreenEffect"  pass 0: the source tinted by "_Color" (its alpha is the
//                   share of the tint), darkened toward the corners by
//                   "_Vignette" (0..1).
#pragma once
#include <map>
#include <string>

#include "platform/core/Math.h"

namespace bw {

// A picture the renderer owns: a colour texture and maybe a depth buffer. The
// screen (or whatever the camera draws into) is one without a texture.
struct RenderTexture {
    int width = 0, height = 0;
    int depthBits = 0;                                 // 0, 16 or 24
    unsigned texture = 0, framebuffer = 0, depth = 0;  // GL names; 0 in a recording
};

// A post shader by name with the values its passes read: vectors of four
// (kept in a Color), floats and pictures. As an asset ("Materials/..."):
//   {"shader": "ScreenEffect", "_Color": "#RRGGBBAA", "_Vignette": 0.5}
// where a number is a float and a colour ("#..." or four numbers) a vector.
class PostMaterial {
public:
    explicit PostMaterial(std::string shader = "Copy") : shader_(std::move(shader)) {}
    // The post material at a resource path; false (logged, `out` unchanged) when
    // it is missing or a value is of the wrong kind.
    static bool load(const std::string& resPath, PostMaterial& out);
    const std::string& shader() const { return shader_; }

    void setVector(const std::string& name, Color v) { vectors_[name] = v; }
    void setFloat(const std::string& name, float v) { floats_[name] = v; }
    void setTexture(const std::string& name, const RenderTexture* t) { textures_[name] = t; }
    // The value of `name`, or `fallback` when never set.
    Color vector(const std::string& name, Color fallback = {0, 0, 0, 0}) const;
    float floatValue(const std::string& name, float fallback = 0) const;
    const RenderTexture* texture(const std::string& name) const;

    const std::map<std::string, Color>& vectors() const { return vectors_; }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, const RenderTexture*>& textures() const { return textures_; }

private:
    std::string shader_;
    std::map<std::string, Color> vectors_;
    std::map<std::string, float> floats_;
    std::map<std::string, const RenderTexture*> textures_;
};

class PostPass {
public:
    virtual ~PostPass() = default;
    // A picture of that size (at least 1 x 1) lent until released; its contents are undefined.
    virtual RenderTexture* getTemporary(int width, int height, int depthBits = 0) = 0;
    // Gives a lent picture back (null is ignored).
    virtual void releaseTemporary(RenderTexture* t) = 0;
    // Draws `source` over the whole of `destination` through pass `pass` of
    // `material`; a null material copies it unchanged.
    virtual void blit(const RenderTexture& source, RenderTexture& destination, const PostMaterial* material,
                      int pass) = 0;
};

}  // namespace bw
