/*
 * Splits coloured runs into lines and puts pictures of text together in memory, four bytes a pixel
 * with alpha last and not multiplied into the colours. stack() joins line pictures into one block
 * and shadowed() lays a picture over its tinted copy. Both mix pixels through blend(), while
 * blit() overwrites them. The two share one clipping helper, so a picture may hang over any edge
 * of its target.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace bw {

std::vector<std::vector<TextRun>> TextLayout::splitLines(const std::vector<TextRun>& runs) {
    // Starts with one line, so no runs at all still give one empty line, and text ending in a
    // newline gives an empty last one. Runs without a newline between them share a line and keep
    // their own colours.
    std::vector<std::vector<TextRun>> lines(1);
    for (const TextRun& run : runs) {
        size_t start = 0;
        while (true) {
            size_t nl = run.text.find('\n', start);
            std::string part = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            // Drops the carriage return of a Windows line ending, and also one that ends a run.
            if (!part.empty() && part.back() == '\r') part.pop_back();
            if (!part.empty()) lines.back().push_back({part, run.color});
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    return lines;
}

namespace {

// Calls `row(from, to, pixels)` for each row of a w x h picture at (x, y) that lands inside `dst`,
// with the part of the row that lies inside it.
template <class Row>
void forClippedRows(TextBitmap& dst, int x, int y, const unsigned char* src, int w, int h, int pitch, Row row) {
    // A 10 pixel wide picture at x = -3 on a target 5 wide gives x0 = 0 and x1 = 5: five pixels a
    // row, read from the fourth source pixel on. pitch is the source's row length in bytes.
    int x0 = std::max(x, 0), x1 = std::min(x + w, dst.width);
    if (x1 <= x0) return;
    for (int r = std::max(y, 0); r < std::min(y + h, dst.height); ++r) {
        const unsigned char* from = src + static_cast<size_t>(r - y) * static_cast<size_t>(pitch) +
                                    static_cast<size_t>(x0 - x) * 4;
        unsigned char* to = dst.rgba.data() +
                            (static_cast<size_t>(r) * static_cast<size_t>(dst.width) + static_cast<size_t>(x0)) * 4;
        row(from, to, x1 - x0);
    }
}

}  // namespace

void TextLayout::blit(TextBitmap& dst, int x, int y, const unsigned char* src, int w, int h, int pitch) {
    forClippedRows(dst, x, y, src, w, h, pitch, [](const unsigned char* from, unsigned char* to, int pixels) {
        std::memcpy(to, from, static_cast<size_t>(pixels) * 4);
    });
}

void TextLayout::blend(TextBitmap& dst, int x, int y, const unsigned char* src, int w, int h, int pitch) {
    forClippedRows(dst, x, y, src, w, h, pitch, [](const unsigned char* from, unsigned char* to, int pixels) {
        for (int i = 0; i < pixels; ++i, from += 4, to += 4) {
            int sa = from[3], da = to[3];
            // An empty target pixel takes the source as it is. This also keeps outA255 above 0
            // below, where it is the divisor: it would be 0 if both alphas were.
            if (da == 0) {
                std::memcpy(to, from, 4);
                continue;
            }
            if (sa == 0) continue;
            // Straight alpha: out = src * sa + dst * da * (1 - sa), divided by the alpha that results.
            int keep = da * (255 - sa);  // in 255ths squared
            // Half-covering white (alpha 128) over opaque black gives keep = 255 * 127 = 32385 and
            // outA255 = 32640 + 32385 = 65025, so each colour becomes 128 and alpha 255. Adding
            // half the divisor rounds to nearest.
            int outA255 = sa * 255 + keep;
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<unsigned char>((from[c] * sa * 255 + to[c] * keep + outA255 / 2) / outA255);
            to[3] = static_cast<unsigned char>((outA255 + 127) / 255);
        }
    });
}

TextBitmap TextLayout::shadowed(const TextBitmap& bm, int dx, int dy, Color color) {
    if (bm.empty() || color.a <= 0 || (dx == 0 && dy == 0)) return bm;
    TextBitmap out;
    out.width = bm.width + std::abs(dx);
    out.height = bm.height + std::abs(dy);
    out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
    auto channel = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const unsigned char rgb[3] = {channel(color.r), channel(color.g), channel(color.b)};
    float strength = std::clamp(color.a, 0.0f, 1.0f);
    // The canvas grows by the offset, and a negative offset moves the picture instead of the
    // shadow: for (3, -2) the shadow starts at (3, 0) and the picture at (0, 2).
    int sx = std::max(0, dx), sy = std::max(0, dy);
    for (int y = 0; y < bm.height; ++y)
        for (int x = 0; x < bm.width; ++x) {
            const unsigned char* from = &bm.rgba[(static_cast<size_t>(y) * bm.width + x) * 4];
            unsigned char* to = &out.rgba[(static_cast<size_t>(y + sy) * out.width + (x + sx)) * 4];
            to[0] = rgb[0];
            to[1] = rgb[1];
            to[2] = rgb[2];
            // Written straight in, since the canvas is still blank; the picture is blended over it
            // afterwards.
            to[3] = static_cast<unsigned char>(std::lround(static_cast<float>(from[3]) * strength));
        }
    blend(out, std::max(0, -dx), std::max(0, -dy), bm.rgba.data(), bm.width, bm.height, bm.width * 4);
    return out;
}

TextBitmap TextLayout::stack(const std::vector<TextBitmap>& lines, int lineSkip, Text::Align align, int maxSide) {
    TextBitmap out;
    if (lines.size() == 1) {
        out = lines[0];
    } else {
        int width = 0, height = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            width = std::max(width, lines[i].width);
            // Each line starts at its index times lineSkip, so an empty line between others leaves
            // a gap, while empty lines at the end add no height. TextFit::layout() reckons the
            // height in the same way.
            if (!lines[i].empty()) height = std::max(height, static_cast<int>(i) * lineSkip + lines[i].height);
        }
        out.width = width;
        out.height = height;
        if (out.empty()) return {};
        out.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        for (size_t i = 0; i < lines.size(); ++i) {
            const TextBitmap& l = lines[i];
            if (l.empty()) continue;
            int x = align == Text::Align::Left    ? 0
                    : align == Text::Align::Right ? width - l.width
                                                  : (width - l.width) / 2;
            // Blended, not copied: a line's descenders (or outline) reach into the next line's top.
            blend(out, x, static_cast<int>(i) * lineSkip, l.rgba.data(), l.width, l.height, l.width * 4);
        }
    }
    // Too large a block is cut, not scaled: its top left part is kept, up to maxSide each way.
    // This holds for a single line too.
    if (out.width > maxSide || out.height > maxSide) {
        TextBitmap cut;
        cut.width = std::min(out.width, maxSide);
        cut.height = std::min(out.height, maxSide);
        cut.rgba.assign(static_cast<size_t>(cut.width) * static_cast<size_t>(cut.height) * 4, 0);
        blit(cut, 0, 0, out.rgba.data(), out.width, out.height, out.width * 4);
        return cut;
    }
    return out.empty() ? TextBitmap{} : out;
}

}  // namespace bw
