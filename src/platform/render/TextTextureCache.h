// Textures of drawn texts, keyed by what they show (text, colour runs, pixel
// size, weight, alignment, outline and shadow, and the box when the text is fitted to one), so an
// unchanged label is rasterised once. Textures not used for a while are
// freed. Needs a GL context.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/FontStack.h"
#include "platform/render/TextFit.h"

namespace bw {

class TextTextureCache {
public:
    struct Entry {
        unsigned texture = 0;  // 0 when the text draws nothing
        int width = 0, height = 0;
        int pixelSize = 0;  // the size drawn at, after any shrinking
        TextPadding pad;    // outline and shadow round the plain glyphs, in pixels
        long lastUsed = 0;
    };
    static constexpr long kKeepFrames = 120;

    TextTextureCache() = default;
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The cache key of a text as drawn.
    static std::string key(const std::vector<TextRun>& runs, int pixelSize, bool bold, Text::Align align);
    static std::string key(const std::vector<TextRun>& runs, const TextRequest& req);
    // The texture for the runs, laid out and rendered through `fonts` when it is not cached.
    // The entry stays valid while it is used at least once every kKeepFrames frames.
    std::shared_ptr<Entry> get(FontStack& fonts, const std::vector<TextRun>& runs, const TextRequest& req);
    // Marks an entry got earlier as used this frame.
    void touch(Entry& e) const { e.lastUsed = frame_; }
    // Ends a frame: frees textures unused for kKeepFrames frames.
    void endFrame();
    size_t size() const { return entries_.size(); }
    // Texts laid out and rasterised so far (a cache miss each).
    size_t renderCount() const { return renders_; }

private:
    std::map<std::string, std::shared_ptr<Entry>> entries_;
    long frame_ = 0;
    size_t renders_ = 0;
};

}  // namespace bw
