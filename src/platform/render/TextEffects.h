// What is drawn round a text to keep it legible on any background: a stroke
// round every glyph (the font library's outline, so it follows each curve)
// and a drop shadow of the stroked text. Sizes in pixels, as drawn.
#pragma once
#include <vector>

#include "platform/render/FontStack.h"

namespace bw {

// The margins a text picture has round its plain glyphs, in pixels.
struct TextPadding {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const TextPadding&) const = default;
};

struct TextEffects {
    int outline = 0;  // stroke width; 0 = none
    Color outlineColor{0, 0, 0, 1};
    int shadowX = 0, shadowY = 0;   // offset, y down
    Color shadowColor{0, 0, 0, 0};  // alpha 0 = no shadow
    bool operator==(const TextEffects&) const = default;

    bool hasOutline() const { return outline > 0 && outlineColor.a > 0; }
    bool hasShadow() const { return shadowColor.a > 0 && (shadowX != 0 || shadowY != 0); }
    TextPadding padding() const;

    // The lines as FontStack::renderLines draws them, with the stroke under them and the
    // shadow under both; the plain glyphs lie `padding()` in from the picture's edges.
    static TextBitmap render(FontStack& fonts, const std::vector<std::vector<TextRun>>& lines, int pixelSize, bool bold,
                             Text::Align align, const TextEffects& fx);
};

}  // namespace bw
