// Texts' pictures copied into a few shared textures (pages), so that the labels
// of a screen can go to the GPU in one draw instead of one draw each. Every
// picture keeps a one-texel border copied from its own edge, so a quad reads
// the same colours at its rim as from the picture's own (edge-clamped) texture.
// A picture keeps its place while it lives; space of pictures gone is won back
// by emptying a page that is mostly dead, between frames, or one that nothing
// drew from this frame. A picture too big for a page, or one that finds no
// room, is drawn from its own texture. Needs a GL 3.3 context.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/TextTextureCache.h"
#include "platform/render/UiMesh.h"

namespace bw {

class TextPages {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 3;
    // Pictures taller than this stay in their own texture: a page keeps to one-line labels.
    static constexpr int kMaxHeight = 160;

    struct Place {
        unsigned texture = 0;
        UvRect uv;
    };

    TextPages() = default;
    ~TextPages();
    TextPages(const TextPages&) = delete;
    TextPages& operator=(const TextPages&) = delete;

    // Where the picture of `entry` is drawn from this frame.
    Place place(const std::shared_ptr<TextTextureCache::Entry>& entry);
    // Ends a frame: forgets pictures gone, empties pages that hold mostly dead space.
    void endFrame();
    size_t pageCount() const { return pages_.size(); }
    // Pictures copied into pages so far.
    size_t copyCount() const { return copies_; }

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        unsigned texture = 0;
        unsigned generation = 0;  // grows each time the page is emptied
        std::vector<Shelf> shelves;
        int top = 0;        // where the next shelf starts
        long used = 0;      // texels handed out since it was emptied
        long drawnIn = -1;  // the last frame a picture of it was placed
    };
    struct Slot {
        std::weak_ptr<TextTextureCache::Entry> entry;
        int page;
        unsigned generation;
        int x, y, w, h;  // the picture itself, inside its border
    };
    // A free spot of w x h texels (border included) on `page`; false when there is none.
    static bool fit(Page& page, int w, int h, int& x, int& y);
    bool allocate(int w, int h, int& pageIndex, int& x, int& y);
    bool makePage();
    void empty(Page& page);
    void copyIn(unsigned source, int w, int h, const Page& page, int x, int y);
    static UvRect uvOf(const Slot& s);

    std::vector<Page> pages_;
    std::unordered_map<const TextTextureCache::Entry*, Slot> slots_;
    unsigned readFbo_ = 0;
    long frame_ = 0;
    size_t copies_ = 0;
};

}  // namespace bw
