/*
 * Turns runs of coloured UTF-8 text into RGBA bitmaps. Text passes from render through renderLines
 * to renderLine, where split cuts a line into pieces by font and script, font supplies an opened
 * face for each, and the drawn pieces are blended onto one baseline. The constructor fills faces_,
 * whose order decides which font wins. Drawing, measuring and coverage checks share the font
 * objects in open_, so a returned font pointer holds only until a later font call evicts it.
 */
#include "platform/render/FontStack.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Utf8.h"

namespace bw {
namespace {

struct FaceFiles {
    const char* regular;
    const char* bold;
    long index;  // face inside a collection
};

// In stack order: the first font that has a character draws it.
constexpr FaceFiles kStack[] = {
    {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", 0},  // Latin, Vietnamese, Cyrillic
    {"NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", 0},
    {"NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf", 0},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 2},  // the Simplified Chinese face
};
constexpr const char* kSystemDirs[] = {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto"};
constexpr int kProbeSize = 16;  // coverage does not depend on the size

std::string locate(const std::string& fontDir, const char* file) {
    std::vector<std::string> dirs;
    if (!fontDir.empty()) dirs.push_back(fontDir);
    dirs.insert(dirs.end(), std::begin(kSystemDirs), std::end(kSystemDirs));
    for (auto& d : dirs) {
        std::error_code ec;
        std::string p = d + "/" + file;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

// Characters that belong to no script: they stay in the piece around them.
bool isNeutral(char32_t cp) {
    if (cp < 0x80) return !((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z'));
    // Combining marks (0x300 to 0x36F) and variation selectors (0xFE00 to 0xFE0F) must stay with
    // the character they modify to be shaped with it.
    return (cp >= 0xA0 && cp <= 0xBF) || (cp >= 0x300 && cp <= 0x36F) || (cp >= 0x2000 && cp <= 0x206F) ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xD7 || cp == 0xF7;
}

// Tags are string literals, so a Piece can keep the bare pointer. Anything outside the ranges
// falls through to Latn, even a space that opens a run.
const char* scriptOf(char32_t cp) {
    if (cp >= 0x0E00 && cp <= 0x0E7F) return "Thai";
    if ((cp >= 0x0900 && cp <= 0x097F) || (cp >= 0xA8E0 && cp <= 0xA8FF)) return "Deva";
    if (cp >= 0x0400 && cp <= 0x052F) return "Cyrl";
    if (cp >= 0x3040 && cp <= 0x309F) return "Hira";
    if (cp >= 0x30A0 && cp <= 0x30FF) return "Kana";
    if (cp >= 0xAC00 && cp <= 0xD7AF) return "Hang";
    if ((cp >= 0x2E80 && cp <= 0x2FFF) || (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x3400 && cp <= 0x9FFF) ||
        (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000)
        return "Hani";
    return "Latn";
}

}  // namespace

FontStack::FontStack(const std::string& fontDir) {
    // On failure faces_ stays empty, which the drawing and measuring methods test for before
    // asking for a font.
    if (TTF_Init() != 0) {
        Log::error(std::string("FontStack: cannot start the font library: ") + TTF_GetError());
        return;
    }
    ttfReady_ = true;
    for (const FaceFiles& f : kStack) {
        Face face;
        face.regular = locate(fontDir, f.regular);
        face.regularIndex = f.index;
        // Only the regular file is required. A skipped entry takes no slot, so indices into faces_
        // can differ from those in kStack: with just the Thai font absent, Devanagari is face 1.
        if (face.regular.empty()) {
            Log::error(std::string("FontStack: font ") + f.regular + " not found");
            continue;
        }
        face.bold = locate(fontDir, f.bold);
        face.boldIndex = f.index;
        faces_.push_back(face);
    }
}

FontStack::~FontStack() {
    // Fonts have to be closed while the library is still running, so this comes before TTF_Quit.
    for (auto& [k, o] : open_)
        if (o.font) TTF_CloseFont(o.font);
    if (ttfReady_) TTF_Quit();
}

// Walks the stack in order and caches the result, -1 included, so a character no font has is
// searched for only once.
int FontStack::fontFor(char32_t cp) {
    auto it = coverage_.find(cp);
    if (it != coverage_.end()) return it->second;
    int found = -1;
    for (size_t i = 0; i < faces_.size() && found < 0; ++i)
        if (provides(static_cast<int>(i), cp)) found = static_cast<int>(i);
    coverage_[cp] = found;
    return found;
}

std::vector<char32_t> FontStack::missingGlyphs(const std::string& utf8) {
    std::vector<char32_t> missing;
    for (char32_t cp : Utf8::decode(utf8)) {
        if (cp < 0x20 || cp == 0x7F) continue;
        if (fontFor(cp) < 0 && std::find(missing.begin(), missing.end(), cp) == missing.end()) missing.push_back(cp);
    }
    return missing;
}

// Size is left out of the key, so one object is resized on demand: a face opened at 16 to probe
// coverage is the same object that later draws regular, unstroked text at 24.
_TTF_Font* FontStack::font(int face, bool bold, int size, int outline) {
    Face& f = faces_[static_cast<size_t>(face)];
    if (f.unreadable) return nullptr;
    auto key = std::make_tuple(face, bold, outline);
    auto it = open_.find(key);
    if (it == open_.end()) {
        if (open_.size() >= kMaxOpenFonts) {
            // The least recently used goes; nothing holds a font across calls but the
            // caller of this one, and it asked last.
            auto oldest = std::min_element(open_.begin(), open_.end(), [](const auto& a, const auto& b) {
                return a.second.lastUsed < b.second.lastUsed;
            });
            if (oldest->second.font) TTF_CloseFont(oldest->second.font);
            open_.erase(oldest);
        }
        bool boldFile = bold && !f.bold.empty();
        TTF_Font* font = boldFile ? TTF_OpenFontIndex(f.bold.c_str(), size, f.boldIndex)
                                  : TTF_OpenFontIndex(f.regular.c_str(), size, f.regularIndex);
        if (!font) {
            Log::error("FontStack: cannot open " + (boldFile ? f.bold : f.regular) + ": " + TTF_GetError());
            // A regular file that does not open leaves the face out of the stack.
            if (!boldFile) f.unreadable = true;
            return nullptr;
        }
        ++opened_;
        if (bold && !boldFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);  // no bold cut: embolden the regular one
        if (outline > 0) TTF_SetFontOutline(font, outline);
        it = open_.emplace(key, Open{font, size, 0}).first;
    }
    Open& o = it->second;
    // The same call the opening makes, so a resized font draws as a fresh one would.
    if (o.size != size && TTF_SetFontSize(o.font, size) == 0) o.size = size;
    o.lastUsed = ++uses_;
    return o.size == size ? o.font : nullptr;
}

// Coverage is judged on the regular, unstroked cut, whatever weight is drawn. A face of -1, from a
// piece without a font, gives false.
bool FontStack::provides(int face, char32_t cp) {
    if (face < 0 || static_cast<size_t>(face) >= faces_.size()) return false;
    auto it = open_.find(std::make_tuple(face, false, 0));
    _TTF_Font* probe = it != open_.end() ? it->second.font : font(face, false, kProbeSize);
    return probe && TTF_GlyphIsProvided32(probe, cp);
}

std::vector<FontStack::Piece> FontStack::split(const std::vector<TextRun>& line) {
    std::vector<Piece> pieces;
    for (const TextRun& run : line) {
        bool runStart = true;  // a new colour always starts a new piece
        for (char32_t cp : Utf8::decode(run.text)) {
            // Taken afresh for each character, since push_back below may move the pieces.
            Piece* cur = runStart ? nullptr : &pieces.back();
            // Spaces, digits and punctuation stay with the piece before them, so a
            // Thai or Devanagari phrase is shaped whole.
            if (cur && isNeutral(cp) && provides(cur->font, cp)) {
                Utf8::append(cur->text, cp);
                continue;
            }
            // A neutral character gets here when it opens a run or when the current font lacks it.
            // A run of a space and a Thai letter thus gives a Latn piece, then a Thai one.
            int f = fontFor(cp);
            const char* script = scriptOf(cp);
            if (cur && cur->font == f && std::string(cur->script) == script) {
                Utf8::append(cur->text, cp);
                continue;
            }
            pieces.push_back({f, script, {}, run.color});
            Utf8::append(pieces.back().text, cp);
            runStart = false;
        }
    }
    return pieces;
}

TextBitmap FontStack::renderLine(const std::vector<TextRun>& line, int size, bool bold, int outline) {
    struct Drawn {
        SDL_Surface* surface;  // may be null for blank advances
        int advance, ascent;
    };
    std::vector<Drawn> drawn;
    int ascent = 0, descent = 0, width = 0;
    for (const Piece& p : split(line)) {
        // A piece no font covers is still handed to the first face instead of being dropped.
        // faces_ must not be empty here, which renderLines checks.
        int face = std::max(p.font, 0);
        TTF_Font* f = font(face, bold, size, outline);
        // The stroke's font reports a taller ascent; the plain one places the line.
        TTF_Font* plain = outline > 0 ? font(face, bold, size) : f;
        if (!f || !plain) continue;
        // Script and direction stay set on the shared font object, so they are given again for
        // each piece.
        TTF_SetFontScriptName(f, p.script);
        TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
        // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, not 127.
        auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        SDL_Color c{channel(p.color.r), channel(p.color.g), channel(p.color.b), channel(p.color.a)};
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, p.text.c_str(), c);
        // RGBA32 means R, G, B, A in memory on any machine, which matches TextBitmap.
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
        int advance = rgba ? rgba->w : 0, h = 0;
        if (!rgba) TTF_SizeUTF8(f, p.text.c_str(), &advance, &h);  // blank pieces draw nothing but still advance
        // A stroked piece is 2 x outline wider than its plain advance; the next piece's stroke overlaps it.
        advance = std::max(0, advance - 2 * outline);
        int asc = TTF_FontAscent(plain);
        drawn.push_back({rgba, advance, asc});
        ascent = std::max(ascent, asc);
        descent = std::max(descent, -TTF_FontDescent(plain));
        width += drawn.back().advance;
    }
    TextBitmap bm;
    bool any = width > 0 && ascent + descent > 0;
    // The stroke margin is added once for the line. With outline 2, pieces advancing 50 and 30
    // have surfaces 54 and 34 wide, placed at x 0 and 50, so they end at 84, which is 80 + 4.
    bm.width = any ? std::min(width + 2 * outline, kMaxBitmapSide) : 0;
    bm.height = any ? std::min(ascent + descent + 2 * outline, kMaxBitmapSide) : 0;
    bm.rgba.assign(static_cast<size_t>(bm.width) * static_cast<size_t>(bm.height) * 4, 0);
    int x = 0;
    // Runs even when the bitmap is empty, because the surfaces are freed here.
    for (Drawn& d : drawn) {
        if (d.surface) {
            // Shifting each piece down by the difference in ascent puts them all on one baseline:
            // with a line ascent of 20, a piece with ascent 17 starts 3 rows down.
            TextLayout::blend(bm, x, ascent - d.ascent, static_cast<const unsigned char*>(d.surface->pixels),
                              d.surface->w, d.surface->h, d.surface->pitch);
            SDL_FreeSurface(d.surface);
        }
        x += d.advance;
    }
    return bm;
}

TextBitmap FontStack::render(const std::vector<TextRun>& runs, int pixelSize, bool bold, Text::Align align) {
    return renderLines(TextLayout::splitLines(runs), pixelSize, bold, align);
}

TextBitmap FontStack::renderLines(const std::vector<std::vector<TextRun>>& lines, int pixelSize, bool bold,
                                  Text::Align align, int outline) {
    if (faces_.empty()) return {};
    int size = std::clamp(pixelSize, 1, kMaxPixelSize);
    int stroke = std::clamp(outline, 0, kMaxOutline);
    std::vector<TextBitmap> drawn;
    drawn.reserve(lines.size());
    for (auto& line : lines) drawn.push_back(renderLine(line, size, bold, stroke));
    return TextLayout::stack(drawn, lineSkip(size, bold), align, kMaxBitmapSide);
}

// Follows the same split, fonts and clamps as renderLine but rasterises nothing. A change to how
// pieces advance there has to be made here too.
FontStack::LineSize FontStack::measureLine(const std::vector<TextRun>& line, int pixelSize, bool bold) {
    LineSize out;
    if (faces_.empty()) return out;
    int size = std::clamp(pixelSize, 1, kMaxPixelSize);
    int ascent = 0, descent = 0;
    for (const Piece& p : split(line)) {
        TTF_Font* f = font(std::max(p.font, 0), bold, size);
        if (!f) continue;
        TTF_SetFontScriptName(f, p.script);
        TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
        int w = 0, h = 0;
        TTF_SizeUTF8(f, p.text.c_str(), &w, &h);
        out.width += w;
        ascent = std::max(ascent, TTF_FontAscent(f));
        descent = std::max(descent, -TTF_FontDescent(f));
    }
    out.width = std::min(out.width, kMaxBitmapSide);
    out.height = std::min(ascent + descent, kMaxBitmapSide);
    if (out.width <= 0 || out.height <= 0) out = {};
    return out;
}

// Taken from the first face alone, so spacing stays even when lines use different scripts.
int FontStack::lineSkip(int pixelSize, bool bold) {
    if (faces_.empty()) return 0;
    TTF_Font* f = font(0, bold, std::clamp(pixelSize, 1, kMaxPixelSize));
    return f ? TTF_FontLineSkip(f) : 0;
}

}  // namespace bw
