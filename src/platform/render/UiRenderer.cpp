/*
 * Turns a scene's canvases into triangles on the CPU, then sends them to GL in as few draws as the
 * batcher allows. draw() sets the GL state, walks the nodes of each canvas and hands images and
 * texts to addImage() and addText(), which build one quad at a time in the batcher's pending list
 * and file it under a texture and clip. No quad is drawn until submit() at the end, so the
 * textures the quads name have to stay alive until then; atlas holds and old text memos are
 * therefore dropped only after it. init() must have succeeded before the first draw().
 */
#include "platform/render/UiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/assets/Atlas.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace bw {
namespace {

// The attribute locations 0, 1 and 2 are the ones init() points into UiVertex; change them
// together.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// Writes colour not multiplied by its alpha, which is what the blend factors in draw() expect.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
uniform int uTextured;
void main() {
    if (uTextured != 0) fragColor = texture(uTex, vUv) * vColor;
    else fragColor = vColor;
}
)";

// Leaves the new texture bound; the caller owns it. No mipmaps are made, so the minifying filter
// has to be set: GL's default one needs them and would leave the texture incomplete.
unsigned makeTexture(int w, int h, const unsigned char* rgba) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

}  // namespace

// Needs the GL context current, also for the members destroyed after this body, since letting go
// of the last hold on an atlas deletes its texture.
UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (white_) glDeleteTextures(1, &white_);
}

bool UiRenderer::init(std::string* error) {
    if (!program_.build(kVertex, kFragment, error)) return false;
    const unsigned char white[4] = {255, 255, 255, 255};
    // Serves quads without a picture, and its id is also the mark by which submit() turns texture
    // reads off.
    white_ = makeTexture(1, 1, white);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    // Has to be bound before the attribute pointers are set, because each pointer records the
    // buffer bound at that moment. submit() later refills this same buffer, so the pointers stay
    // good.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glBindVertexArray(0);
    return true;
}

// The world's renderer draws the same atlases: both hold one shared texture.
unsigned UiRenderer::atlasTexture(const Atlas& atlas) {
    // The first quad of an atlas creates an empty hold here. The frame is stamped even when no
    // shared texture comes back, so such an entry ages out like the others.
    AtlasHold& hold = atlasHolds_[&atlas];
    hold.lastFrame = frames_;
    // An atlas freed and another made at its address must not draw the old picture. The id
    // cannot be another texture's while the hold keeps it alive, so comparing it is enough
    // (and cheaper for every quad than locking the atlas's weak pointer).
    if (!hold.texture || atlas.textureId != hold.texture->id()) hold.texture = TextureCache::shareAtlas(atlas);
    if (hold.texture) return hold.texture->id();
    return atlas.textureId ? atlas.textureId : white_;
}

void UiRenderer::releaseUnusedAtlases() {
    // draw() calls this every 120 frames, so a hold can outlive the limit a little: last drawn at
    // frame 100, it stays at the check on 600 (age 500) and goes at 720 (age 620). Erasing drops
    // only this renderer's share of the texture.
    for (auto it = atlasHolds_.begin(); it != atlasHolds_.end();)
        it = frames_ - it->second.lastFrame > kAtlasKeepFrames ? atlasHolds_.erase(it) : std::next(it);
}

// Skips GL calls when the clip is unchanged, which works only while clip_ matches the real scissor
// state; draw() resets both together at its start and end.
void UiRenderer::applyClip(const ClipRect& clip) {
    if (clip == clip_) return;
    clip_ = clip;
    if (!clip.active) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    Vec2 lo = Canvas::canvasToScreen(clip.lo), hi = Canvas::canvasToScreen(clip.hi);
    // Rounds outwards so that pixels partly inside the clip are kept: 10.3 to 20.2 becomes 10 to
    // 21.
    int x0 = std::clamp(static_cast<int>(std::floor(lo.x)), 0, width_);
    int y0 = std::clamp(static_cast<int>(std::floor(lo.y)), 0, height_);
    // The lower limit is x0, not 0, so a clip beyond the screen's edge gives width 0 and not a
    // negative one, which glScissor rejects.
    int x1 = std::clamp(static_cast<int>(std::ceil(hi.x)), x0, width_);
    int y1 = std::clamp(static_cast<int>(std::ceil(hi.y)), y0, height_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
}

void UiRenderer::submit() {
    unsigned bound = 0;
    // Matches neither 0 nor 1, so the first draw sets the uniform whatever the last frame left in
    // it.
    int textured = -1;
    for (size_t i = 0; i < batcher_.drawCount(); ++i) {
        const UiBatcher::Draw& d = batcher_.draw(i);
        if (d.vertices.empty()) continue;
        applyClip(d.clip);
        if (d.texture != bound) {
            bound = d.texture;
            glBindTexture(GL_TEXTURE_2D, bound);
            // Plain colour needs no texture read, which a software GL pays for on every pixel.
            int t = bound != white_ ? 1 : 0;
            if (t != textured) {
                textured = t;
                program_.set("uTextured", t);
            }
        }
        // Each draw gets a buffer of its own: a software GL works through a draw's
        // buffer from its start, so drawing from deep inside one long buffer costs more.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(UiVertex)), d.vertices.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(d.vertices.size()));
        ++drawCalls_;
    }
    vertexCount_ = batcher_.vertexCount();
}

// Tests the upright box round the transformed quad. A 100 x 40 quad turned by 90 degrees (a 0, b
// 1, c -1, d 0) gets half extents 20 and 50. The box can be larger than a tilted quad, so some
// quads that show nothing pass, but none that shows is refused on the screen test.
bool UiRenderer::visible(const Affine2& m, Vec2 size, const ClipRect& clip) const {
    float ex = std::fabs(m.a * size.x * 0.5f) + std::fabs(m.c * size.y * 0.5f);
    float ey = std::fabs(m.b * size.x * 0.5f) + std::fabs(m.d * size.y * 0.5f);
    Vec2 lo{m.tx - ex, m.ty - ey}, hi{m.tx + ex, m.ty + ey};
    if (hi.x < -screenHalf_.x || lo.x > screenHalf_.x || hi.y < -screenHalf_.y || lo.y > screenHalf_.y) return false;
    // An active clip without width or height refuses every quad, whatever overlaps() answers.
    return clip.overlaps(lo, hi) && (!clip.active || (clip.hi.x > clip.lo.x && clip.hi.y > clip.lo.y));
}

void UiRenderer::addImage(const Image& image, const UiNode& node) {
    Color c = image.color();
    Vec2 size = Rect::sizeOf(node.object);
    if (c.a <= 0 || size.x == 0 || size.y == 0 || !visible(node.toCanvas, size, node.clip)) return;
    UvRect uv;
    const Sprite* s = image.sprite().get();
    unsigned texture = white_;
    if (s || !image.spriteName.empty()) {
        // An image that names a sprite shows nothing until its picture is there,
        // rather than a blank rectangle where an icon should be.
        const Atlas* a = s ? s->atlas : nullptr;
        if (!a || a->width() <= 0 || a->height() <= 0 || !a->hasPicture()) return;
        float w = static_cast<float>(a->width()), h = static_cast<float>(a->height());
        // Atlas pixels to 0..1: a sprite at x 64, 32 wide, in an atlas 256 wide runs from 0.25 to
        // 0.375.
        uv = {s->x / w, s->y / h, (s->x + s->w) / w, (s->y + s->h) / h};
        texture = atlasTexture(*a);
    }
    if (s && image.drawsSliced()) {
        const Atlas& a = *s->atlas;
        float w = static_cast<float>(a.width()), h = static_cast<float>(a.height());
        // Borders come in the order left, top, right, bottom. With left and right borders of 8,
        // the sprite at 64 above has its inner part from 72/256 to 88/256.
        UvRect inner{(s->x + s->border[0]) / w, (s->y + s->border[1]) / h, (s->x + s->w - s->border[2]) / w,
                     (s->y + s->h - s->border[3]) / h};
        // The same border numbers are used as canvas units, so a border pixel of the atlas covers
        // one unit however large the image is.
        SliceBorder edges{static_cast<float>(s->border[0]), static_cast<float>(s->border[1]),
                          static_cast<float>(s->border[2]), static_cast<float>(s->border[3])};
        UiMesh::addSliced(batcher_.pending(), node.toCanvas, size, uv, inner, edges, c);
    } else {
        UiMesh::addRect(batcher_.pending(), node.toCanvas, size, uv, c, image.fillMethod, image.fillAmount);
    }
    batcher_.add(texture, node.clip);
}

std::shared_ptr<TextTextureCache::Entry> UiRenderer::textEntry(const Text& text, const TextRequest& req,
                                                               FontStack& fonts, TextTextureCache& texts) {
    // Keyed by address, which a later text may reuse; the life token tells the two apart. The weak
    // pointer leaves the cache free to drop the picture, and then the lookup below runs again.
    TextMemo& memo = memos_[&text];
    if (memo.token == text.lifeToken() && memo.version == text.version() && memo.rich == text.richText &&
        memo.req == req) {
        if (auto e = memo.entry.lock()) {
            texts.touch(*e);
            return e;
        }
    }
    // The texture holds the colours at full strength; a fade only changes the quad's alpha.
    float baseAlpha = text.color().a;
    std::vector<TextRun> runs = text.runs();
    // Divides out the alpha that addText() puts back on the quad: with a base of 0.5, a run at
    // 0.25 is stored as 0.5 and shown at 0.25. addText() has already turned away a base alpha of
    // 0, which would divide by zero here.
    for (TextRun& r : runs) r.color.a = std::fmin(1.0f, r.color.a / baseAlpha);
    auto e = texts.get(fonts, runs, req);
    memo = {text.lifeToken(), text.version(), text.richText, req, e};
    return e;
}

void UiRenderer::addText(const Text& text, const UiNode& node, FontStack& fonts, TextTextureCache& texts) {
    Color base = text.color();
    if (base.a <= 0 || text.text().empty()) return;
    Vec2 box = Rect::sizeOf(node.object);
    // Rendered at the size the text has on the screen before any node scale,
    // so a scale tween does not rasterise a texture each frame.
    float upp = Canvas::unitsPerPixel();
    TextRequest req = TextFit::requestFor(text, box, upp);
    auto e = textEntry(text, req, fonts, texts);
    if (!e || !e->texture) return;
    // Placed by the plain glyphs; the outline and shadow reach out of the box round them.
    const TextPadding& pad = e->pad;
    Vec2 size{static_cast<float>(e->width) * upp, static_cast<float>(e->height) * upp};
    Vec2 glyphs{static_cast<float>(e->width - pad.left - pad.right) * upp,
                static_cast<float>(e->height - pad.top - pad.bottom) * upp};
    // Shifts the picture so that the glyphs, not the padded picture, are centred. With 2 pixels of
    // padding on the left and 6 on the right, the glyphs sit 2 pixels left of the picture's
    // middle, so it moves 2 to the right. The vertical sign is the other way round because canvas
    // y grows upwards.
    float x = static_cast<float>(pad.right - pad.left) * 0.5f * upp;
    float y = static_cast<float>(pad.top - pad.bottom) * 0.5f * upp;
    // Centred text needs no shift. For left, glyphs 80 wide in a box of 200 move by -60 and so
    // start at the box's edge, -100; text wider than its box keeps that edge and runs out on the
    // other side.
    if (text.align == Text::Align::Left)
        x += (glyphs.x - box.x) * 0.5f;
    else if (text.align == Text::Align::Right)
        x += (box.x - glyphs.x) * 0.5f;
    if (text.verticalAlign == Text::VerticalAlign::Top)
        y += (box.y - glyphs.y) * 0.5f;
    else if (text.verticalAlign == Text::VerticalAlign::Bottom)
        y += (glyphs.y - box.y) * 0.5f;
    // The offset is applied inside the node's own space, so it turns and scales with the node.
    Affine2 place = node.toCanvas * Affine2{1, 0, 0, 1, x, y};
    if (!visible(place, size, node.clip)) return;
    // Asked for only after the visibility test, so a text out of view takes no page space.
    TextPages::Place from = pages_.place(e);
    // White, because the picture already holds the colours; only the base alpha is applied here.
    UiMesh::addRect(batcher_.pending(), place, size, from.uv, Color{1, 1, 1, base.a});
    batcher_.add(from.texture, node.clip);
}

void UiRenderer::draw(const Scene& scene, int width, int height, FontStack& fonts, TextTextureCache& texts) {
    drawCalls_ = 0;
    vertexCount_ = 0;
    // A quarter pixel round every quad: the GPU rounds corners to its own grid.
    batcher_.begin(Canvas::unitsPerPixel() * 0.25f);
    // The sizes have to be set before the nodes are walked and submitted: visible() reads
    // screenHalf_, applyClip() the pixel size.
    width_ = width;
    height_ = height;
    Vec2 layout = Canvas::layoutSize();
    screenHalf_ = layout * 0.5f;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    clip_ = ClipRect{};
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the framebuffer's coverage adds up: 0.5 over an opaque 1
    // stays 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    // Puts the canvas origin in the middle of the screen with y upwards, as visible() assumes too.
    program_.set("uProj", Mat4::ortho(-layout.x * 0.5f, layout.x * 0.5f, -layout.y * 0.5f, layout.y * 0.5f, -1, 1));
    program_.set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // Bound apart from the vertex array, which does not restore this binding; submit() uploads
    // through it.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    UiTree::canvases(scene, canvases_);
    for (Canvas* canvas : canvases_) {
        nodes_.clear();
        UiTree::collect(*canvas, nodes_);
        for (const UiNode& n : nodes_)
            for (auto& c : n.object->components()) {
                if (!c->enabled()) continue;
                if (auto* im = dynamic_cast<const Image*>(c.get()))
                    addImage(*im, n);
                else if (auto* tx = dynamic_cast<const Text*>(c.get()))
                    addText(*tx, n, fonts, texts);
            }
    }
    submit();
    glDisable(GL_SCISSOR_TEST);
    clip_ = ClipRect{};
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Comes after submit(), whose quads read the page textures.
    pages_.endFrame();
    // Now and then: forget what destroyed texts drew, and atlases nothing draws.
    if (++frames_ % 120 != 0) return;
    // The key may point to a destroyed text, so only the token is asked, never the text itself.
    for (auto it = memos_.begin(); it != memos_.end();)
        it = it->second.token && it->second.token->alive ? std::next(it) : memos_.erase(it);
    releaseUnusedAtlases();
}

}  // namespace bw
