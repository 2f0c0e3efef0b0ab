/*
 * Works out the pixel size and line breaks with which a text goes into its box. requestFor() turns
 * layout units into a pixel request, and fit() answers it by calling layout() at one size or, when
 * shrinking, at several. The stroke and shadow travel in the request but are not counted in the
 * measured block.
 */
#include "platform/render/TextFit.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TextLayout.h"
#include "platform/render/TextWrap.h"

namespace bw {
namespace {

// A limit of 0 or less does not count, and a block exactly as large as the box fits.
bool inside(const FittedText& t, const TextRequest& req) {
    return (req.boxWidth <= 0 || t.width <= req.boxWidth) && (req.boxHeight <= 0 || t.height <= req.boxHeight);
}

int toPixels(float units, float unitsPerPixel) { return static_cast<int>(std::lround(units / unitsPerPixel)); }

TextEffects effectsFor(const Text& text, float upp) {
    TextEffects fx;
    if (text.outlineWidth > 0 && text.outlineColor.a > 0) {
        // A thin stroke still shows: at least one pixel.
        fx.outline = std::clamp(toPixels(text.outlineWidth, upp), 1, FontStack::kMaxOutline);
        fx.outlineColor = text.outlineColor;
    }
    if (text.shadowColor.a > 0) {
        fx.shadowX = toPixels(text.shadowOffset.x, upp);
        fx.shadowY = -toPixels(text.shadowOffset.y, upp);  // the canvas counts up, pictures down
        // An offset that rounds to no pixels leaves the colour at alpha 0, so hasShadow() stays
        // false.
        if (fx.shadowX != 0 || fx.shadowY != 0) fx.shadowColor = text.shadowColor;
    }
    return fx;
}

}  // namespace

TextRequest TextFit::requestFor(const Text& text, Vec2 box, float unitsPerPixel) {
    float upp = unitsPerPixel;
    TextRequest req;
    req.pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) / upp));
    req.bold = text.bold;
    req.align = text.align;
    req.wrap = text.wrap && box.x > 0;
    req.shrink = text.overflow == Text::Overflow::Shrink && box.x > 0 && box.y > 0;
    req.effects = effectsFor(text, upp);
    if (req.wrap || req.shrink) {
        req.minPixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.minFontSize) / upp)));
        // Rounded down, so the limit never exceeds the real box: 101 units at 2 units a pixel give
        // 50. When only wrapping, the height stays 0 and so unlimited.
        req.boxWidth = static_cast<int>(std::floor(box.x / upp));
        req.boxHeight = req.shrink ? static_cast<int>(std::floor(box.y / upp)) : 0;
    }
    return req;
}

FittedText TextFit::layout(FontStack& fonts, const std::vector<TextRun>& runs, int pixelSize, bool bold,
                           int wrapWidth) {
    FittedText out;
    out.pixelSize = pixelSize;
    auto width = [&](const std::vector<TextRun>& line) { return fonts.measureLine(line, pixelSize, bold).width; };
    for (auto& line : TextLayout::splitLines(runs)) {
        if (wrapWidth > 0 && !line.empty()) {
            for (auto& part : TextWrap::wrapLine(line, wrapWidth, width)) out.lines.push_back(std::move(part));
        } else {
            out.lines.push_back(std::move(line));
        }
    }
    // The block's height as TextLayout::stack builds it: the lowest line's bottom.
    int skip = fonts.lineSkip(pixelSize, bold);
    for (size_t i = 0; i < out.lines.size(); ++i) {
        FontStack::LineSize s = fonts.measureLine(out.lines[i], pixelSize, bold);
        out.width = std::max(out.width, s.width);
        // A line of no height still holds its place but adds nothing at the end. With skip 20,
        // heights 18, 0, 18 give 2 * 20 + 18 = 58, while 18, 0 give 18.
        if (s.height > 0) out.height = std::max(out.height, static_cast<int>(i) * skip + s.height);
    }
    return out;
}

FittedText TextFit::fit(FontStack& fonts, const std::vector<TextRun>& runs, const TextRequest& req) {
    int wrapWidth = req.wrap ? req.boxWidth : 0;
    FittedText best = layout(fonts, runs, req.pixelSize, req.bold, wrapWidth);
    best.fits = inside(best, req);
    if (!req.shrink || inside(best, req) || req.pixelSize <= 1) return best;
    // Bisect for the largest size that fits; text only grows with its size.
    int lo = std::clamp(req.minPixelSize, 1, req.pixelSize), hi = req.pixelSize - 1;
    FittedText smallest = layout(fonts, runs, lo, req.bold, wrapWidth);
    if (!inside(smallest, req)) {
        smallest.fits = false;
        return smallest;
    }
    best = smallest;
    // From here best holds the largest size found to fit, and sizes above hi are ruled out. Asked
    // 32 with minimum 8, the search covers 9 to 31 and tries 20 first.
    ++lo;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        FittedText t = layout(fonts, runs, mid, req.bold, wrapWidth);
        if (inside(t, req)) {
            best = std::move(t);
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace bw
