/*
 * Keeps one GL texture per distinct text, found by a string that spells out the runs and the
 * request. On a miss get() fits, renders and uploads the text; hit or miss, it stamps the entry
 * with frame_. endFrame() measures age against those stamps, so it belongs once at the end of each
 * frame, after the get() and touch() calls.
 */
#include "platform/render/TextTextureCache.h"

#include <epoxy/gl.h>

#include <cstdio>

namespace bw {
namespace {

unsigned upload(const TextBitmap& bm) {
    if (bm.empty()) return 0;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bm.width, bm.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bm.rgba.data());
    // GL's default minifying filter expects mipmaps; with only level 0 uploaded the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

}  // namespace

TextTextureCache::~TextTextureCache() {
    for (auto& [k, e] : entries_)
        if (e->texture) glDeleteTextures(1, &e->texture);
}

std::string TextTextureCache::key(const std::vector<TextRun>& runs, int pixelSize, bool bold, Text::Align align) {
    TextRequest req;
    req.pixelSize = pixelSize;
    req.bold = bold;
    req.align = align;
    return key(runs, req);
}

// Size 24, bold, an align value of 1 and one opaque white run "Hi" give
// "24b1|1.000,1.000,1.000,1.000,2:Hi". The byte count before each text keeps a '|' typed in it
// from passing for the start of another run.
std::string TextTextureCache::key(const std::vector<TextRun>& runs, const TextRequest& req) {
    std::string k = std::to_string(req.pixelSize) + (req.bold ? "b" : "r") +
                    std::to_string(static_cast<int>(req.align));
    // The box only matters when the text is fitted to it.
    if (req.wrap || req.shrink) {
        k += (req.wrap ? "w" : "-") + std::string(req.shrink ? "s" : "-") + std::to_string(req.minPixelSize) + "x" +
             std::to_string(req.boxWidth) + "x" + std::to_string(req.boxHeight);
    }
    const TextEffects& fx = req.effects;
    if (fx.hasOutline() || fx.hasShadow()) {
        char effects[120];
        std::snprintf(effects, sizeof effects, "o%d:%.3f,%.3f,%.3f,%.3f s%d,%d:%.3f,%.3f,%.3f,%.3f", fx.outline,
                      fx.outlineColor.r, fx.outlineColor.g, fx.outlineColor.b, fx.outlineColor.a, fx.shadowX,
                      fx.shadowY, fx.shadowColor.r, fx.shadowColor.g, fx.shadowColor.b, fx.shadowColor.a);
        k += effects;
    }
    for (const TextRun& r : runs) {
        char colour[40];
        std::snprintf(colour, sizeof colour, "|%.3f,%.3f,%.3f,%.3f,%zu:", r.color.r, r.color.g, r.color.b, r.color.a,
                      r.text.size());
        k += colour;
        k += r.text;
    }
    return k;
}

std::shared_ptr<TextTextureCache::Entry> TextTextureCache::get(FontStack& fonts, const std::vector<TextRun>& runs,
                                                               const TextRequest& req) {
    std::string k = key(runs, req);
    auto it = entries_.find(k);
    if (it == entries_.end()) {
        FittedText fitted = TextFit::fit(fonts, runs, req);
        TextBitmap bm = TextEffects::render(fonts, fitted.lines, fitted.pixelSize, req.bold, req.align, req.effects);
        auto e = std::make_shared<Entry>();
        e->texture = upload(bm);
        e->width = bm.width;
        e->height = bm.height;
        e->pixelSize = fitted.pixelSize;
        // An empty picture is cached too, with texture 0 and no padding, so a text that draws
        // nothing is not laid out again on the next call.
        if (!bm.empty()) e->pad = req.effects.padding();
        ++renders_;
        it = entries_.emplace(std::move(k), std::move(e)).first;
    }
    it->second->lastUsed = frame_;
    return it->second;
}

void TextTextureCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 survives the check in frame 130 and goes in frame 131.
        if (frame_ - it->second->lastUsed > kKeepFrames) {
            if (it->second->texture) glDeleteTextures(1, &it->second->texture);
            // Callers may still hold the entry, so it is zeroed to show that the texture is gone.
            // touch() does not bring it back into the map; only a new get() makes another.
            it->second->texture = 0;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace bw
