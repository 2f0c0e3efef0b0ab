#include "platform/render/UiRenderer.h"

#include <epoxy/gl.h>

#include <cmath>

#include "platform/assets/Atlas.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace bw {
namespace {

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

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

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

UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (white_) glDeleteTextures(1, &white_);
    for (unsigned t : atlasTextures_) glDeleteTextures(1, &t);
}

bool UiRenderer::init(std::string* error) {
    if (!program_.build(kVertex, kFragment, error)) return false;
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, white);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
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

unsigned UiRenderer::atlasTexture(const Atlas& atlas) {
    if (atlas.textureId == 0 && !atlas.pixels().empty() && atlas.width() > 0 && atlas.height() > 0) {
        atlas.textureId = makeTexture(atlas.width(), atlas.height(), atlas.pixels().data());
        atlasTextures_.push_back(atlas.textureId);
    }
    return atlas.textureId ? atlas.textureId : white_;
}

void UiRenderer::useTexture(unsigned texture) {
    if (texture == current_) return;
    flush();
    current_ = texture;
}

void UiRenderer::flush() {
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, current_ ? current_ : white_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertexCount_ += vertices_.size();
    ++batches_;
    vertices_.clear();
}

void UiRenderer::addImage(const Image& image, const UiNode& node) {
    Color c = image.color();
    Vec2 size = Rect::sizeOf(node.object);
    if (c.a <= 0 || size.x == 0 || size.y == 0) return;
    UvRect uv;
    const Sprite* s = image.sprite().get();
    if (s || !image.spriteName.empty()) {
        // An image that names a sprite shows nothing until its picture is there,
        // rather than a blank rectangle where an icon should be.
        const Atlas* a = s ? s->atlas : nullptr;
        if (!a || a->width() <= 0 || a->height() <= 0 || a->pixels().empty()) return;
        float w = static_cast<float>(a->width()), h = static_cast<float>(a->height());
        uv = {s->x / w, s->y / h, (s->x + s->w) / w, (s->y + s->h) / h};
        useTexture(atlasTexture(*a));
    } else {
        useTexture(white_);
    }
    UiMesh::addRect(vertices_, node.toCanvas, size, uv, c, image.fillMethod, image.fillAmount);
}

void UiRenderer::addText(const Text& text, const UiNode& node, FontStack& fonts, TextTextureCache& texts) {
    Color base = text.color();
    if (base.a <= 0 || text.text().empty()) return;
    // The texture holds the colours at full strength; a fade only changes the quad's alpha.
    std::vector<TextRun> runs = text.runs();
    for (TextRun& r : runs) r.color.a = std::fmin(1.0f, r.color.a / base.a);
    // Rendered at the size the text has on the screen before any node scale,
    // so a scale tween does not rasterise a texture each frame.
    float upp = Canvas::unitsPerPixel();
    int px = static_cast<int>(std::lround(static_cast<float>(text.fontSize) / upp));
    const TextTextureCache::Entry& e = texts.get(fonts, runs, px, text.bold, text.align);
    if (!e.texture) return;
    Vec2 box = Rect::sizeOf(node.object);
    Vec2 size{static_cast<float>(e.width) * upp, static_cast<float>(e.height) * upp};
    float x = 0;
    if (text.align == Text::Align::Left) x = (size.x - box.x) * 0.5f;
    else if (text.align == Text::Align::Right) x = (box.x - size.x) * 0.5f;
    Affine2 place = node.toCanvas * Affine2{1, 0, 0, 1, x, 0};
    useTexture(e.texture);
    UiMesh::addRect(vertices_, place, size, UvRect{}, Color{1, 1, 1, base.a});
}

void UiRenderer::draw(const Scene& scene, int width, int height, FontStack& fonts, TextTextureCache& texts) {
    batches_ = 0;
    vertexCount_ = 0;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    Vec2 layout = Canvas::layoutSize();
    program_.set("uProj", Mat4::ortho(-layout.x * 0.5f, layout.x * 0.5f, -layout.y * 0.5f, layout.y * 0.5f, -1, 1));
    program_.set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    current_ = white_;
    for (Canvas* canvas : UiTree::canvases(scene)) {
        nodes_.clear();
        UiTree::collect(*canvas, nodes_);
        for (const UiNode& n : nodes_)
            for (auto& c : n.object->components()) {
                if (!c->enabled()) continue;
                if (auto* im = dynamic_cast<const Image*>(c.get())) addImage(*im, n);
                else if (auto* tx = dynamic_cast<const Text*>(c.get())) addText(*tx, n, fonts, texts);
            }
    }
    flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace bw
