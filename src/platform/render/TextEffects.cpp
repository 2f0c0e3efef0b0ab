/*
 * Draws text with its stroke and shadow, and tells how far these reach beyond the plain glyphs.
 * render() builds upwards from the plain picture, and padding() must use the same outline limit
 * and offsets for the two to agree.
 */
#include "platform/render/TextEffects.h"

#include <algorithm>

#include "platform/render/TextLayout.h"

namespace bw {

TextPadding TextEffects::padding() const {
    TextPadding p;
    if (hasOutline()) {
        int o = std::min(outline, FontStack::kMaxOutline);
        p = {o, o, o, o};
    }
    if (hasShadow()) {
        // The shadow widens only the side it falls on: outline 2 with shadow (3, -1) gives left 2,
        // top 3, right 5, bottom 2.
        p.left += std::max(0, -shadowX);
        p.right += std::max(0, shadowX);
        p.top += std::max(0, -shadowY);
        p.bottom += std::max(0, shadowY);
    }
    return p;
}

TextBitmap TextEffects::render(FontStack& fonts, const std::vector<std::vector<TextRun>>& lines, int pixelSize,
                               bool bold, Text::Align align, const TextEffects& fx) {
    TextBitmap out = fonts.renderLines(lines, pixelSize, bold, align);
    if (out.empty()) return out;
    if (fx.hasOutline()) {
        // One stroke colour for every run; a run drawn fainter keeps a fainter stroke.
        std::vector<std::vector<TextRun>> stroked = lines;
        for (auto& line : stroked)
            for (TextRun& r : line) {
                float a = r.color.a;
                r.color = fx.outlineColor;
                r.color.a *= a;
            }
        int o = std::min(fx.outline, FontStack::kMaxOutline);
        TextBitmap stroke = fonts.renderLines(stroked, pixelSize, bold, align, o);
        if (!stroke.empty()) {
            // The stroke picture is the larger one, so the plain glyphs go into it, o pixels in
            // from its corner.
            TextLayout::blend(stroke, o, o, out.rgba.data(), out.width, out.height, out.width * 4);
            out = std::move(stroke);
        }
    }
    if (fx.hasShadow()) out = TextLayout::shadowed(out, fx.shadowX, fx.shadowY, fx.shadowColor);
    return out;
}

}  // namespace bw
