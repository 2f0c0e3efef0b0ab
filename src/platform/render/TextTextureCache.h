// Textures of drawn texts, keyed by what they show (text, colour runs, pixel
// size, weight, alignment), so an unchanged label is rasterised once. Textures
// not used for a while are freed. Needs a GL context.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/render/FontStack.h"

namespace bw {

class TextTextureCache {
public:
    struct Entry {
        unsigned texture = 0;  // 0 when the text draws nothing
        int width = 0, height = 0;
        long lastUsed = 0;
    };
    static constexpr long kKeepFrames = 120;

    TextTextureCache() = default;
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The cache key of a text as drawn.
    static std::string key(const std::vector<TextRun>& runs, int pixelSize, bool bold, Text::Align align);
    // The texture for the runs, rendered through `fonts` when it is not cached.
    const Entry& get(FontStack& fonts, const std::vector<TextRun>& runs, int pixelSize, bool bold, Text::Align align);
    // Ends a frame: frees textures unused for kKeepFrames frames.
    void endFrame();
    size_t size() const { return entries_.size(); }

private:
    std::map<std::string, Entry> entries_;
    long frame_ = 0;
};

}  // namespace bw
