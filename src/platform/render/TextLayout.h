// The pixel bookkeeping of drawn text: lines cut at '\n', glyph pictures
// copied into a line, lines stacked and aligned into one picture.
#pragma once
#include <vector>

#include "platform/render/FontStack.h"

namespace bw {

class TextLayout {
public:
    // The runs of each line, split at '\n' (an empty line has no runs).
    static std::vector<std::vector<TextRun>> splitLines(const std::vector<TextRun>& runs);
    // Copies an RGBA picture into `dst` at (x, y) from the top-left, cut to fit.
    static void blit(TextBitmap& dst, int x, int y, const unsigned char* src, int w, int h, int pitch);
    // Lays an RGBA picture over `dst` at (x, y) (source over, straight alpha), cut to fit: where
    // `dst` is clear the source is copied as it is, where both draw the source covers.
    static void blend(TextBitmap& dst, int x, int y, const unsigned char* src, int w, int h, int pitch);
    // The picture over its own silhouette in `color`, moved by (dx, dy) pixels (y down); the
    // picture grows by the offset so nothing is cut, and the original sits at (max(0, -dx), max(0, -dy)).
    static TextBitmap shadowed(const TextBitmap& bm, int dx, int dy, Color color);
    // Stacks lines `lineSkip` pixels apart, each aligned in the widest; sides capped at maxSide.
    static TextBitmap stack(const std::vector<TextBitmap>& lines, int lineSkip, Text::Align align, int maxSide);
};

}  // namespace bw
