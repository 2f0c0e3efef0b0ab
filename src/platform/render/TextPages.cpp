/*
 * Packs texts' pictures into shared square textures and answers with the texture and UV rectangle
 * to draw each from. place() reuses a slot that is still valid, or takes a spot from allocate()
 * and fills it with copyIn(). A slot counts only while its generation equals its page's, so
 * emptying a page voids its slots without a walk through the map. allocate() spares pages stamped
 * with the current frame_, so endFrame() has to run once per frame to move that count on.
 */
#include "platform/render/TextPages.h"

#include <epoxy/gl.h>

namespace bw {
namespace {

// A shelf this much taller than a picture is left to taller ones while there is room for a new shelf.
bool snug(int shelfHeight, int h) { return shelfHeight - h <= h / 4 + 2; }

}  // namespace

TextPages::~TextPages() {
    for (Page& p : pages_) glDeleteTextures(1, &p.texture);
    if (readFbo_) glDeleteFramebuffers(1, &readFbo_);
}

// Tries snug shelves, then a new shelf, and only then any shelf tall enough, so low pictures do
// not eat up tall rows. For h = 20 a shelf is snug from 20 to 27 texels high (20 / 4 + 2 = 7 to
// spare). x and y stay unset when it returns false.
bool TextPages::fit(Page& page, int w, int h, int& x, int& y) {
    for (bool anyShelf : {false, true}) {
        for (Shelf& s : page.shelves) {
            if (s.height < h || s.x + w > kPageSize || (!anyShelf && !snug(s.height, h))) continue;
            x = s.x;
            y = s.y;
            s.x += w;
            page.used += static_cast<long>(w) * h;
            return true;
        }
        // Width needs no test here: place() turns away pictures wider than a page before it calls
        // allocate().
        if (!anyShelf && page.top + h <= kPageSize) {
            page.shelves.push_back({page.top, h, w});
            x = 0;
            y = page.top;
            page.top += h;
            page.used += static_cast<long>(w) * h;
            return true;
        }
    }
    return false;
}

bool TextPages::makePage() {
    if (!readFbo_) glGenFramebuffers(1, &readFbo_);
    Page p;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    // Read as the pictures' own textures are, so a label looks the same from a page.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!p.texture || !readFbo_) return false;
    pages_.push_back(p);
    return true;
}

void TextPages::empty(Page& page) {
    ++page.generation;
    page.shelves.clear();
    page.top = 0;
    page.used = 0;
}

bool TextPages::allocate(int w, int h, int& pageIndex, int& x, int& y) {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (fit(pages_[i], w, h, x, y)) {
            pageIndex = static_cast<int>(i);
            return true;
        }
    if (static_cast<int>(pages_.size()) < kMaxPages && makePage()) {
        pageIndex = static_cast<int>(pages_.size()) - 1;
        return fit(pages_.back(), w, h, x, y);
    }
    // Quads placed earlier this frame still read their pages: only one nothing drew from may be emptied.
    Page* oldest = nullptr;
    for (Page& p : pages_)
        if (p.drawnIn != frame_ && (!oldest || p.drawnIn < oldest->drawnIn)) oldest = &p;
    if (!oldest) return false;
    empty(*oldest);
    pageIndex = static_cast<int>(oldest - pages_.data());
    return fit(*oldest, w, h, x, y);
}

void TextPages::copyIn(unsigned source, int w, int h, const Page& page, int x, int y) {
    GLint outerRead = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &outerRead);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source, 0);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    // The picture, then its edge rows, columns and corners once more round it.
    struct Part {
        int sx, sy, dx, dy, w, h;
    };
    // A 10 x 4 picture at spot (0, 0) takes 12 x 6 texels: it lands at (1, 1), and its column 9 is
    // repeated at x = 11, its row 3 at y = 5. Without this rim, linear filtering at a quad's edge
    // would mix in the neighbouring picture.
    const Part parts[] = {
        {0, 0, x + 1, y + 1, w, h},
        {0, 0, x, y + 1, 1, h},
        {w - 1, 0, x + w + 1, y + 1, 1, h},
        {0, 0, x + 1, y, w, 1},
        {0, h - 1, x + 1, y + h + 1, w, 1},
        {0, 0, x, y, 1, 1},
        {w - 1, 0, x + w + 1, y, 1, 1},
        {0, h - 1, x, y + h + 1, 1, 1},
        {w - 1, h - 1, x + w + 1, y + h + 1, 1, 1},
    };
    for (const Part& p : parts) glCopyTexSubImage2D(GL_TEXTURE_2D, 0, p.dx, p.dy, p.sx, p.sy, p.w, p.h);
    // Detached because a texture still attached to an unbound framebuffer keeps its storage even
    // after glDeleteTextures.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(outerRead));
    ++copies_;
}

UvRect TextPages::uvOf(const Slot& s) {
    const float size = kPageSize;
    return {s.x / size, s.y / size, (s.x + s.w) / size, (s.y + s.h) / size};
}

TextPages::Place TextPages::place(const std::shared_ptr<TextTextureCache::Entry>& entry) {
    Place own{entry ? entry->texture : 0, UvRect{}};
    if (!entry || !entry->texture || entry->width <= 0 || entry->height <= 0) return own;
    int w = entry->width, h = entry->height;
    if (w + 2 > kPageSize || h > kMaxHeight) return own;
    // The map is keyed by bare address, which a new entry may get once the old one is freed;
    // comparing the locked weak pointer tells the two apart.
    auto it = slots_.find(entry.get());
    if (it != slots_.end() && it->second.entry.lock() == entry &&
        it->second.generation == pages_[static_cast<size_t>(it->second.page)].generation) {
        Page& p = pages_[static_cast<size_t>(it->second.page)];
        p.drawnIn = frame_;
        return {p.texture, uvOf(it->second)};
    }
    int page = 0, x = 0, y = 0;
    if (!allocate(w + 2, h + 2, page, x, y)) return own;
    // Looked up only after allocate(), since a new page may move the whole vector.
    Page& p = pages_[static_cast<size_t>(page)];
    copyIn(entry->texture, w, h, p, x, y);
    p.drawnIn = frame_;
    Slot s{entry, page, p.generation, x + 1, y + 1, w, h};
    slots_[entry.get()] = s;
    return {p.texture, uvOf(s)};
}

void TextPages::endFrame() {
    std::vector<long> live(pages_.size(), 0);
    for (auto it = slots_.begin(); it != slots_.end();) {
        const Slot& s = it->second;
        if (s.entry.expired() || s.generation != pages_[static_cast<size_t>(s.page)].generation) {
            it = slots_.erase(it);
            continue;
        }
        // The border is counted in, as it is in `used`, so that the two sums can be compared.
        live[static_cast<size_t>(s.page)] += static_cast<long>(s.w + 2) * (s.h + 2);
        ++it;
    }
    // A page filled mostly with pictures gone (a counter's old values) starts afresh; its
    // live pictures are copied in again as they are drawn.
    const long full = static_cast<long>(kPageSize) * kPageSize * 3 / 4;
    // The threshold is 786432 texels: a page with 800000 handed out is emptied once fewer than
    // 400000 belong to live pictures.
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].used > full && live[i] < pages_[i].used / 2) empty(pages_[i]);
    ++frame_;
}

}  // namespace bw
