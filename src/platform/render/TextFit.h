// Fitting text to an interface rectangle before it is drawn: lines broken to
// the box width (TextWrap), and with shrinking the largest pixel size from
// the asked one down to a minimum at which the whole block fits the box.
// Sizes are in pixels, as the text is drawn.
#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/FontStack.h"
#include "platform/render/TextEffects.h"

namespace bw {

// How a text is to be drawn: its size and weight, and the box it must fit.
struct TextRequest {
    int pixelSize = 32;
    bool bold = false;
    Text::Align align = Text::Align::Center;
    bool wrap = false;                // break lines to boxWidth
    bool shrink = false;              // shrink until the block fits boxWidth x boxHeight
    int minPixelSize = 1;             // shrinking stops here, fitting or not
    int boxWidth = 0, boxHeight = 0;  // 0 = no limit that way
    TextEffects effects;              // drawn round the glyphs, outside the box's reckoning
    bool operator==(const TextRequest&) const = default;
};

// The lines to draw at the size chosen, and the block's pixel size.
struct FittedText {
    int pixelSize = 0;
    std::vector<std::vector<TextRun>> lines;
    int width = 0, height = 0;
    bool fits =
        true;  // whether the block lies inside the box (shrinking: false when even the smallest size is too big)
};

class TextFit {
public:
    // Lays the runs out as the request asks.
    static FittedText fit(FontStack& fonts, const std::vector<TextRun>& runs, const TextRequest& req);
    // The lines and block size at one pixel size (wrapping to `wrapWidth` when above 0).
    static FittedText layout(FontStack& fonts, const std::vector<TextRun>& runs, int pixelSize, bool bold,
                             int wrapWidth);
    // How the interface draws `text` in a box of `box` layout units at `unitsPerPixel` layout units a pixel.
    static TextRequest requestFor(const Text& text, Vec2 box, float unitsPerPixel);
};

}  // namespace bw
