// Text rasterising over SDL_ttf with HarfBuzz shaping. A stack of fonts covers
// Latin, Cyrillic, Vietnamese, Thai, Devanagari and CJK: each code point is
// drawn by the first font that has it, each same-font, same-script piece is
// shaped as one run, and the pieces are joined on a common baseline.
// Needs no window, so coverage can be checked headless.
// A face is opened when a character first needs it (an English screen never
// reads the CJK font), one font object per face, weight and outline serves
// every pixel size, and at most kMaxOpenFonts are open at once: the least
// recently used is closed and opened again when asked for.
#pragma once
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/Text.h"

struct _TTF_Font;

namespace bw {

// RGBA8 pixels, top row first, not premultiplied.
struct TextBitmap {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool empty() const { return width <= 0 || height <= 0; }
};

class FontStack {
public:
    // One shaped piece of a line: the text one font draws in one script and colour.
    struct Piece {
        int font;            // index into the stack; -1 when no font has the characters
        const char* script;  // ISO 15924 tag given to the shaper ("Latn", "Thai", "Deva", ...)
        std::string text;
        Color color;
    };
    static constexpr int kMaxBitmapSide = 4096;  // larger text is cut off, not handed to the GPU
    static constexpr int kMaxPixelSize = 512;
    static constexpr int kMaxOutline = 32;
    static constexpr size_t kMaxOpenFonts = 8;

    // Looks for each font file in `fontDir` first (when given), then in the system's Noto folders.
    explicit FontStack(const std::string& fontDir = "");
    ~FontStack();
    FontStack(const FontStack&) = delete;
    FontStack& operator=(const FontStack&) = delete;

    // How many fonts of the stack were found.
    size_t fontCount() const { return faces_.size(); }
    // Font objects open now (at most kMaxOpenFonts), and how many times one was opened.
    size_t openCount() const { return open_.size(); }
    size_t openedCount() const { return opened_; }
    // The file the font at `index` was read from.
    const std::string& fontFile(size_t index) const { return faces_[index].regular; }
    // The code points of `utf8` that no font in the stack provides, each once, control characters left out.
    std::vector<char32_t> missingGlyphs(const std::string& utf8);
    // Splits one line of runs into the pieces that are shaped separately.
    std::vector<Piece> split(const std::vector<TextRun>& line);
    // Draws the runs at `pixelSize` (line breaks at '\n', each line aligned); empty when nothing shows.
    TextBitmap render(const std::vector<TextRun>& runs, int pixelSize, bool bold, Text::Align align);
    // Draws lines already broken (no '\n' inside), each aligned in the widest. With `outline`
    // above 0 each glyph is drawn as the font library's stroke of that many pixels, in the
    // runs' colours: the picture is 2 x outline wider and higher than the plain one, and the
    // plain text laid at (outline, outline) covers it exactly.
    TextBitmap renderLines(const std::vector<std::vector<TextRun>>& lines, int pixelSize, bool bold, Text::Align align,
                           int outline = 0);

    struct LineSize {
        int width = 0, height = 0;
    };
    // The pixel size one line draws at: the same width and height render gives it.
    LineSize measureLine(const std::vector<TextRun>& line, int pixelSize, bool bold);
    // Pixels from one line's top to the next one's.
    int lineSkip(int pixelSize, bool bold);

private:
    struct Face {
        std::string regular, bold;
        long regularIndex = 0, boldIndex = 0;
        bool unreadable = false;  // its file would not open: it provides nothing
    };
    struct Open {
        _TTF_Font* font = nullptr;
        int size = 0;
        unsigned long lastUsed = 0;
    };
    int fontFor(char32_t cp);
    bool provides(int face, char32_t cp);
    // The face at `size` (and stroke width), opened or resized as needed; null when it cannot open.
    _TTF_Font* font(int face, bool bold, int size, int outline = 0);
    TextBitmap renderLine(const std::vector<TextRun>& line, int size, bool bold, int outline);

    std::vector<Face> faces_;
    std::map<std::tuple<int, bool, int>, Open> open_;  // face, bold, outline
    std::map<char32_t, int> coverage_;
    unsigned long uses_ = 0;
    size_t opened_ = 0;
    bool ttfReady_ = false;
};

}  // namespace bw
